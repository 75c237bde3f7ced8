# Levels: every content/levels/level_N.txt becomes ${LANTERNFALL_RESOURCES}/export/level_N.bin
# through levelc, as part of the `content` target.
file(GLOB _level_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/levels/level_*.txt)
set(_level_outputs "")
if(TARGET levelc)
  file(MAKE_DIRECTORY ${LANTERNFALL_RESOURCES}/export)
  foreach(_src ${_level_sources})
    get_filename_component(_name ${_src} NAME_WE)
    set(_out ${LANTERNFALL_RESOURCES}/export/${_name}.bin)
    add_custom_command(
      OUTPUT ${_out}
      # The content must also be playable: every goal reachable, stars in order, entrances and
      # links on real cells (levelc --check names the line and the rule it breaks). Checked
      # first, so that a refused level leaves no binary behind.
      COMMAND levelc --check ${_src}
      COMMAND levelc ${_src} ${_out}
      DEPENDS ${_src} levelc
      COMMENT "levelc ${_name}"
      VERBATIM)
    list(APPEND _level_outputs ${_out})
  endforeach()
  add_custom_target(content_levels DEPENDS ${_level_outputs})
  add_dependencies(content content_levels)
endif()
# The fuzz loop mutates the compiled levels, so it needs them (and only them) built first.
if(TARGET lanternfall-fuzz AND TARGET content_levels)
  add_dependencies(lanternfall-fuzz content_levels)
endif()
