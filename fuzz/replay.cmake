# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 the Morventa developers
# Every fuzz target of this folder, built with the project's own compiler and flags against the
# model and run by CTest over its committed corpus (corpus/<target>/, without the fuzz_ prefix):
# the targets' code compiles in every build, and every input kept there stays a regression case.
# The catalogue target also reads the shipped catalogues, as ../fuzz.sh seeds it.
file(GLOB _fuzz_targets CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/fuzz_*.cpp)
foreach(src ${_fuzz_targets})
  get_filename_component(target ${src} NAME_WE)
  string(REGEX REPLACE "^fuzz_" "" corpus ${target})
  set(name replay_${corpus})
  qt_add_executable(${name} ${src} ${CMAKE_CURRENT_LIST_DIR}/replaymain.cpp)
  target_include_directories(${name} PRIVATE ${CMAKE_CURRENT_LIST_DIR})
  target_link_libraries(${name} PRIVATE morventa_model)
  morventa_warnings(${name})
  set(_inputs ${CMAKE_CURRENT_LIST_DIR}/corpus/${corpus})
  if(corpus STREQUAL "catalogue")
    list(APPEND _inputs ${PROJECT_SOURCE_DIR}/data/Attributes)
  endif()
  add_test(NAME ${name} COMMAND ${name} ${_inputs})
  set_tests_properties(${name} PROPERTIES TIMEOUT 120)
endforeach()
