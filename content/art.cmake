# Pictures: tools/artgen draws content/art/*.art into ${LANTERNFALL_RESOURCES} (img/..., the piece
# atlas bubbles.plist + bubbles.png) and a board preview into <build>/art-preview; the text font
# is a Debian font copied under the name the game asks for.
if(NOT TARGET artgen)
  message(STATUS "content: artgen is not built, pictures are skipped")
  return()
endif()

# Read in this order: later recipes use the templates and pictures of earlier ones.
set(ART_RECIPES
  ${CMAKE_CURRENT_SOURCE_DIR}/art/shapes.art
  ${CMAKE_CURRENT_SOURCE_DIR}/art/obstacles.art
  ${CMAKE_CURRENT_SOURCE_DIR}/art/board.art
  ${CMAKE_CURRENT_SOURCE_DIR}/art/screens.art
  ${CMAKE_CURRENT_SOURCE_DIR}/art/forms.art
  ${CMAKE_CURRENT_SOURCE_DIR}/art/leaves.art
  ${CMAKE_CURRENT_SOURCE_DIR}/art/chapters.art
  ${CMAKE_CURRENT_SOURCE_DIR}/art/elements.art
  ${CMAKE_CURRENT_SOURCE_DIR}/art/goals.art
  ${CMAKE_CURRENT_SOURCE_DIR}/art/preview.art)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${ART_RECIPES})

# The outputs are listed from the recipes' own "picture" and "atlas" lines, so that a deleted
# picture is drawn again and an unchanged tree builds nothing.
set(ART_OUTPUTS "")
foreach(_recipe ${ART_RECIPES})
  file(STRINGS ${_recipe} _lines REGEX "^[ \t]*(picture|atlas)[ \t]")
  foreach(_line ${_lines})
    string(REGEX REPLACE "^[ \t]*(picture|atlas)[ \t]+" "" _rest "${_line}")
    string(REGEX REPLACE "[ \t]+" ";" _words "${_rest}")
    list(GET _words 0 _first)
    list(APPEND ART_OUTPUTS ${LANTERNFALL_RESOURCES}/${_first})
    if(_line MATCHES "^[ \t]*atlas")
      list(GET _words 1 _second)
      list(APPEND ART_OUTPUTS ${LANTERNFALL_RESOURCES}/${_second})
    endif()
  endforeach()
endforeach()

add_custom_command(
  OUTPUT ${ART_OUTPUTS}
  COMMAND artgen --out ${LANTERNFALL_RESOURCES} --preview ${CMAKE_BINARY_DIR}/art-preview ${ART_RECIPES}
  DEPENDS artgen ${ART_RECIPES}
  COMMENT "Drawing the game's pictures"
  VERBATIM)

set(ART_FONT_SOURCE /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)
if(NOT EXISTS ${ART_FONT_SOURCE})
  message(FATAL_ERROR "content: ${ART_FONT_SOURCE} is missing (Debian package fonts-dejavu-core)")
endif()
add_custom_command(
  OUTPUT ${LANTERNFALL_RESOURCES}/fonts/san.ttf
  COMMAND ${CMAKE_COMMAND} -E copy ${ART_FONT_SOURCE} ${LANTERNFALL_RESOURCES}/fonts/san.ttf
  DEPENDS ${ART_FONT_SOURCE}
  COMMENT "Installing the text font"
  VERBATIM)

target_sources(content PRIVATE ${ART_OUTPUTS} ${LANTERNFALL_RESOURCES}/fonts/san.ttf)
