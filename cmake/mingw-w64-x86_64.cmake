# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 the Morventa developers
# Cross-compiles for 64-bit Windows with Debian's mingw-w64 in its posix-thread form (std::thread
# and std::mutex need it). Used for the static Qt and for the program built against it
# (./package-windows.sh): MORVENTA_QT_PREFIX names that Qt's installed tree.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(_triple x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${_triple}-gcc-posix)
set(CMAKE_CXX_COMPILER ${_triple}-g++-posix)
set(CMAKE_RC_COMPILER ${_triple}-windres)
set(CMAKE_AR ${_triple}-gcc-ar-posix CACHE FILEPATH "")
set(CMAKE_RANLIB ${_triple}-gcc-ranlib-posix CACHE FILEPATH "")

# Libraries and headers come from the cross tree only; programs (moc, rcc, rsvg-convert) from
# the build machine.
list(APPEND CMAKE_FIND_ROOT_PATH /usr/${_triple})
if(MORVENTA_QT_PREFIX)
  list(APPEND CMAKE_FIND_ROOT_PATH ${MORVENTA_QT_PREFIX})
  list(APPEND CMAKE_PREFIX_PATH ${MORVENTA_QT_PREFIX})
endif()
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES MORVENTA_QT_PREFIX)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# One exe without the compiler's DLLs beside it: Qt's static runtime leaves libgcc_s_seh-1.dll
# and libwinpthread-1.dll needed unless the whole link is static.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
