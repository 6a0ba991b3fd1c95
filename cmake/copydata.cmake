# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 the Morventa developers
# Copies SRC/* into DST, keeping every file that already exists in DST.
file(GLOB_RECURSE _files RELATIVE ${SRC} ${SRC}/*)
foreach(f ${_files})
  get_filename_component(_name ${f} NAME)
  if(_name STREQUAL ".keep")
    continue()
  endif()
  if(NOT EXISTS ${DST}/${f})
    get_filename_component(_dir ${DST}/${f} DIRECTORY)
    file(MAKE_DIRECTORY ${_dir})
    file(COPY ${SRC}/${f} DESTINATION ${_dir})
  endif()
endforeach()
file(MAKE_DIRECTORY ${DST}/Characters)
