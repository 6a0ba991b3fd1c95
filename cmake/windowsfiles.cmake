# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 the Morventa developers
# What the Windows program finds beside its executable that Windows does not give it.

# The faces the windows and the sheet are laid out for: Debian's Liberation 2 (fonts-liberation2)
# and DejaVu (fonts-dejavu-core) files with their licences, in a fonts folder beside the
# executable, where the program loads them at start.
function(morventa_windows_fonts target)
  set(_fonts)
  foreach(face liberation2/LiberationSans-Regular liberation2/LiberationSans-Bold
               liberation2/LiberationSerif-Regular liberation2/LiberationSerif-Bold
               dejavu/DejaVuSans dejavu/DejaVuSans-Bold)
    get_filename_component(_name ${face} NAME)
    get_filename_component(_dir ${face} DIRECTORY)
    find_file(MORVENTA_FONT_${_name} ${_name}.ttf PATHS /usr/share/fonts/truetype/${_dir}
              NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
    list(APPEND _fonts ${MORVENTA_FONT_${_name}})
  endforeach()
  set(_licences ${PROJECT_BINARY_DIR}/fonts/LICENSE-Liberation.txt ${PROJECT_BINARY_DIR}/fonts/LICENSE-DejaVu.txt)
  configure_file(/usr/share/doc/fonts-liberation2/copyright ${PROJECT_BINARY_DIR}/fonts/LICENSE-Liberation.txt COPYONLY)
  configure_file(/usr/share/doc/fonts-dejavu-core/copyright ${PROJECT_BINARY_DIR}/fonts/LICENSE-DejaVu.txt COPYONLY)
  # Beside the built executable too, so that the build runs as the copies do.
  add_custom_target(${target}_fonts ALL
    COMMAND ${CMAKE_COMMAND} -E make_directory $<TARGET_FILE_DIR:${target}>/fonts
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${_fonts} ${_licences} $<TARGET_FILE_DIR:${target}>/fonts
    VERBATIM)
  add_dependencies(${target} ${target}_fonts)
  install(FILES ${_fonts} ${_licences} DESTINATION fonts COMPONENT program)
endfunction()

# Qt's Russian texts beside the built executables (the program's and the tests'), where the
# Windows copies have them; the copies themselves get theirs by the install rules.
function(morventa_windows_build_translations target)
  find_file(MORVENTA_QTBASE_RU qtbase_ru.qm PATHS /usr/share/qt6/translations NO_DEFAULT_PATH
            NO_CMAKE_FIND_ROOT_PATH REQUIRED)
  add_custom_target(${target}_translations ALL
    COMMAND ${CMAKE_COMMAND} -E make_directory $<TARGET_FILE_DIR:${target}>/translations
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${MORVENTA_QTBASE_RU} $<TARGET_FILE_DIR:${target}>/translations
    VERBATIM)
  add_dependencies(${target} ${target}_translations)
endfunction()
