# The desktop host's configuration file, copied as it is: content/host/*.cfg -> Resources/host/.
file(GLOB _host_files CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/host/*.cfg)
set(_host_outputs "")
foreach(_file ${_host_files})
  get_filename_component(_name ${_file} NAME)
  set(_out ${LANTERNFALL_RESOURCES}/host/${_name})
  add_custom_command(OUTPUT ${_out}
    COMMAND ${CMAKE_COMMAND} -E copy ${_file} ${_out}
    DEPENDS ${_file}
    COMMENT "Copying host/${_name}"
    VERBATIM)
  list(APPEND _host_outputs ${_out})
endforeach()
add_custom_target(content_host DEPENDS ${_host_outputs})
add_dependencies(content content_host)
