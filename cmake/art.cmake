# Art is kept as SVG sources and rendered by the build.
find_program(FLOWPANE_RSVG_CONVERT rsvg-convert REQUIRED)
find_program(FLOWPANE_PNGTOPNM pngtopnm REQUIRED)
find_program(FLOWPANE_PNMTOJPEG pnmtojpeg REQUIRED)

# flowpane_render_svg(<source> <png> [STYLESHEET <css>]): the rule that makes <png>. List <png>
# among the OBJECT_DEPENDS of the resource script that holds it.
function(flowpane_render_svg source png)
  cmake_parse_arguments(arg "" "STYLESHEET" "" ${ARGN})
  cmake_path(GET png PARENT_PATH folder)
  file(MAKE_DIRECTORY ${folder})
  set(options)
  if(arg_STYLESHEET)
    set(options --stylesheet ${arg_STYLESHEET})
  endif()
  add_custom_command(OUTPUT ${png}
    COMMAND ${FLOWPANE_RSVG_CONVERT} ${options} --output ${png} ${source}
    WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}
    DEPENDS ${source} ${arg_STYLESHEET}
    VERBATIM)
endfunction()

# flowpane_convert_to_jpeg(<png> <jpeg>): the rule that makes <jpeg>, which rsvg-convert cannot.
function(flowpane_convert_to_jpeg png jpeg)
  add_custom_command(OUTPUT ${jpeg}
    COMMAND ${FLOWPANE_PNGTOPNM} ${png} | ${FLOWPANE_PNMTOJPEG} -quality=97 -sample=1x1 > ${jpeg}
    DEPENDS ${png}
    VERBATIM)
endfunction()
