# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 the Morventa developers
# The pictures are drawn as SVG in assets/ and compiled in as PNG, rendered at build time at 1x
# and 2x (QIcon picks the @2x file up by its name on a high-density screen), so the program
# needs no SVG renderer at run time, which the Windows build's Qt does not have.
find_program(MORVENTA_RSVG_CONVERT rsvg-convert REQUIRED)

# One PNG of svg at zoom into out.
function(_morventa_render svg zoom out)
  add_custom_command(OUTPUT ${out}
    COMMAND ${MORVENTA_RSVG_CONVERT} --zoom ${zoom} --output ${out} ${svg}
    DEPENDS ${svg}
    VERBATIM)
endfunction()

# Adds every assets/*.svg as <name>.png and <name>@2x.png to target's resources under ":/".
function(morventa_add_pictures target)
  set(_dir ${CMAKE_CURRENT_BINARY_DIR}/pictures)
  file(MAKE_DIRECTORY ${_dir})
  file(GLOB _svgs CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/*.svg)
  set(_pngs)
  foreach(svg ${_svgs})
    get_filename_component(_name ${svg} NAME_WE)
    _morventa_render(${svg} 1 ${_dir}/${_name}.png)
    _morventa_render(${svg} 2 ${_dir}/${_name}@2x.png)
    list(APPEND _pngs ${_dir}/${_name}.png ${_dir}/${_name}@2x.png)
  endforeach()
  qt_add_resources(${target} pictures PREFIX "/" BASE ${_dir} FILES ${_pngs})
endfunction()

# The Windows icon of the executable (and of the installer and shortcuts, which take it from
# the build folder): the program's picture at the sizes Windows asks for, in one .ico.
function(morventa_windows_icon target)
  find_program(MORVENTA_ICOTOOL icotool REQUIRED)
  set(_dir ${CMAKE_CURRENT_BINARY_DIR}/icon)
  file(MAKE_DIRECTORY ${_dir})
  set(_svg ${PROJECT_SOURCE_DIR}/assets/morventa.svg)
  set(_pngs)
  set(_deps)
  foreach(size 16 24 32 48 64 256)
    add_custom_command(OUTPUT ${_dir}/morventa-${size}.png
      COMMAND ${MORVENTA_RSVG_CONVERT} --width ${size} --height ${size}
              --output ${_dir}/morventa-${size}.png ${_svg}
      DEPENDS ${_svg}
      VERBATIM)
    if(size EQUAL 256)
      # The largest is kept as PNG inside the icon, as Windows reads it since Vista.
      list(APPEND _pngs --raw=${_dir}/morventa-${size}.png)
    else()
      list(APPEND _pngs ${_dir}/morventa-${size}.png)
    endif()
    list(APPEND _deps ${_dir}/morventa-${size}.png)
  endforeach()
  set(MORVENTA_ICO ${PROJECT_BINARY_DIR}/morventa.ico)
  add_custom_command(OUTPUT ${MORVENTA_ICO}
    COMMAND ${MORVENTA_ICOTOOL} --create --bit-depth=32 --output ${MORVENTA_ICO} ${_pngs}
    DEPENDS ${_deps}
    VERBATIM)
  configure_file(${PROJECT_SOURCE_DIR}/dist/morventa.rc.in ${PROJECT_BINARY_DIR}/morventa.rc @ONLY)
  set_source_files_properties(${PROJECT_BINARY_DIR}/morventa.rc PROPERTIES OBJECT_DEPENDS ${MORVENTA_ICO})
  # Listed too, so that the build makes the icon before the resource compiler reads it.
  target_sources(${target} PRIVATE ${PROJECT_BINARY_DIR}/morventa.rc ${MORVENTA_ICO})
endfunction()
