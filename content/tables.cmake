# Data tables: content/tables/*.tbl (one table per file) -> ${LANTERNFALL_RESOURCES}/gamedata.bin.
file(GLOB _table_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/tables/*.tbl)
list(SORT _table_sources)
set(_gamedata ${LANTERNFALL_RESOURCES}/gamedata.bin)
add_custom_command(
  OUTPUT ${_gamedata}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${LANTERNFALL_RESOURCES}
  COMMAND $<TARGET_FILE:tablec> -o ${_gamedata} ${_table_sources}
  DEPENDS tablec ${_table_sources}
  COMMENT "Compiling data tables into gamedata.bin"
  VERBATIM)
add_custom_target(content_tables DEPENDS ${_gamedata})
add_dependencies(content content_tables)
