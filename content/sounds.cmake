# Sounds and music: tools/sfxgen renders each recipe of content/sounds into the MP3 file the game
# names, at the same path under ${LANTERNFALL_RESOURCES}: content/sounds/sounds/sound_luodi.sfx ->
# sounds/sound_luodi.mp3, content/sounds/music/sound_menu.score -> music/sound_menu.mp3.
if(NOT TARGET sfxgen)
  message(STATUS "content: sfxgen is not built, sounds are skipped")
  return()
endif()

set(_sound_root ${CMAKE_CURRENT_LIST_DIR}/sounds)
file(GLOB_RECURSE _sound_recipes CONFIGURE_DEPENDS ${_sound_root}/*.sfx ${_sound_root}/*.score)
list(SORT _sound_recipes)
set(_sound_outputs "")
foreach(_recipe ${_sound_recipes})
  file(RELATIVE_PATH _rel ${_sound_root} ${_recipe})
  string(REGEX REPLACE "\\.(sfx|score)$" ".mp3" _rel ${_rel})
  set(_out ${LANTERNFALL_RESOURCES}/${_rel})
  # One command per recipe: a changed recipe renders only its own sound.
  add_custom_command(
    OUTPUT ${_out}
    COMMAND $<TARGET_FILE:sfxgen> --root ${_sound_root} --out ${LANTERNFALL_RESOURCES} ${_recipe}
    DEPENDS sfxgen ${_recipe}
    COMMENT "Rendering ${_rel}"
    VERBATIM)
  list(APPEND _sound_outputs ${_out})
endforeach()
add_custom_target(content_sounds DEPENDS ${_sound_outputs})
add_dependencies(content content_sounds)
