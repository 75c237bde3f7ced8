# Start-up data: content/startup/ -> the sound table, particle templates, tutorial kinds and quest
# variables (tools/datac, formats in tools/datac/README.md) and the cover's resource list
# "resourceConfig.json" (copied as it is).
if(NOT TARGET datac)
  return()
endif()
set(_startup_dir ${CMAKE_CURRENT_LIST_DIR}/startup)
foreach(_kind sounds particles teach questvar)
  if(_kind STREQUAL "sounds")
    set(_src music.sounds)
    set(_out Scene/music.bin)
  elseif(_kind STREQUAL "particles")
    set(_src flyer.particles)
    set(_out Scene/flyer.bin)
  elseif(_kind STREQUAL "teach")
    set(_src teach.kinds)
    set(_out teachData.bin)
  else()
    set(_src questvar.vars)
    set(_out Scene/questvar.bin)
  endif()
  set(_full ${LANTERNFALL_RESOURCES}/${_out})
  get_filename_component(_dir ${_full} DIRECTORY)
  add_custom_command(
    OUTPUT ${_full}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${_dir}
    COMMAND $<TARGET_FILE:datac> ${_kind} -o ${_full} ${_startup_dir}/${_src}
    DEPENDS datac ${_startup_dir}/${_src}
    COMMENT "Compiling ${_out}"
    VERBATIM)
  list(APPEND _startup_outputs ${_full})
endforeach()
add_custom_command(
  OUTPUT ${LANTERNFALL_RESOURCES}/resourceConfig.json
  COMMAND ${CMAKE_COMMAND} -E copy ${_startup_dir}/resourceConfig.json ${LANTERNFALL_RESOURCES}/resourceConfig.json
  DEPENDS ${_startup_dir}/resourceConfig.json
  COMMENT "Copying resourceConfig.json"
  VERBATIM)
list(APPEND _startup_outputs ${LANTERNFALL_RESOURCES}/resourceConfig.json)
add_custom_target(content_startup DEPENDS ${_startup_outputs})
add_dependencies(content content_startup)
