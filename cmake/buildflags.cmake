# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 the Morventa developers
# Compiler flags, each guarded by the compilers that know it.

# Warnings on for the project's own targets only; generated and third-party code keeps its own.
function(morventa_warnings target)
  if(CMAKE_CXX_COMPILER_ID MATCHES "^(GNU|Clang|AppleClang)$")
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
  elseif(MSVC)
    target_compile_options(${target} PRIVATE /W4)
  endif()
endfunction()

# Text from a char * is decoded on purpose (QLatin1String, QStringLiteral, fromUtf8), never by an
# implicit cast, and a connection never narrows the value a signal sends.
function(morventa_strict_qt)
  add_compile_definitions(QT_NO_CAST_FROM_ASCII QT_NO_CAST_TO_ASCII QT_NO_NARROWING_CONVERSIONS_IN_CONNECT)
endfunction()

# A Release build is hardened as Debian's dpkg-buildflags hardens a package on amd64 (hardening=+all):
# stack protector, fortified libc calls, control-flow protection, full RELRO with immediate binding, PIE.
# Fortification is level 3: level 2 checks only calls whose buffer size is known at compile time, and
# no call in this program has one; level 3 also checks the sizes known at run time.
function(morventa_hardening)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "^(GNU|Clang)$" OR NOT CMAKE_SYSTEM_NAME STREQUAL "Linux")
    return()
  endif()
  set(_release "$<CONFIG:Release>")
  add_compile_options("$<${_release}:-fstack-protector-strong;-fstack-clash-protection;-Wformat;-Werror=format-security>")
  add_compile_definitions("$<${_release}:_FORTIFY_SOURCE=3>")
  if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|i[3-6]86)$")
    add_compile_options("$<${_release}:-fcf-protection>")
    # Every object of ours carries the CET marks, but Debian 12's C library start files carry
    # none, and the linker drops the binary's mark for them; these keep it.
    add_link_options("$<${_release}:LINKER:-z,ibt;LINKER:-z,shstk>")
  endif()
  add_link_options("$<${_release}:LINKER:-z,relro;LINKER:-z,now>")
  include(CheckPIESupported)
  check_pie_supported(LANGUAGES CXX)
  set(CMAKE_POSITION_INDEPENDENT_CODE ON PARENT_SCOPE)
endfunction()

# Nothing of the folders the build ran in ends up in a binary, so two clones in different places
# build the same bytes.
function(morventa_reproducible)
  if(CMAKE_CXX_COMPILER_ID MATCHES "^(GNU|Clang)$")
    # -Wdate-time: a build's date or time in the code would differ from build to build.
    add_compile_options(-ffile-prefix-map=${PROJECT_SOURCE_DIR}/=
                        -ffile-prefix-map=${PROJECT_BINARY_DIR}/= -Wdate-time)
  endif()
endfunction()
