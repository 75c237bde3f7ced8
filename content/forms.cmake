# Forms: content/forms/*.form (one form per file) -> "UI/uiform.bin" and "UI/uicontrol.bin", and
# content/forms/*.actions -> "gameaction.bin" in ${LANTERNFALL_RESOURCES}, compiled by tools/formc.
file(GLOB _form_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/forms/*.form)
file(GLOB _action_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/forms/*.actions)
list(SORT _form_sources)
list(SORT _action_sources)
set(_ui_dir ${LANTERNFALL_RESOURCES}/UI)
add_custom_command(
  OUTPUT ${_ui_dir}/uiform.bin ${_ui_dir}/uicontrol.bin
  COMMAND ${CMAKE_COMMAND} -E make_directory ${_ui_dir}
  COMMAND $<TARGET_FILE:formc> -o ${_ui_dir} ${_form_sources}
  DEPENDS formc ${_form_sources}
  COMMENT "Compiling the forms into UI/uiform.bin and UI/uicontrol.bin"
  VERBATIM)
add_custom_command(
  OUTPUT ${LANTERNFALL_RESOURCES}/gameaction.bin
  COMMAND ${CMAKE_COMMAND} -E make_directory ${LANTERNFALL_RESOURCES}
  COMMAND $<TARGET_FILE:formc> --actions -o ${LANTERNFALL_RESOURCES}/gameaction.bin ${_action_sources}
  DEPENDS formc ${_action_sources}
  COMMENT "Compiling the game action templates into gameaction.bin"
  VERBATIM)
add_custom_target(content_forms DEPENDS ${_ui_dir}/uiform.bin ${_ui_dir}/uicontrol.bin ${LANTERNFALL_RESOURCES}/gameaction.bin)
add_dependencies(content content_forms)
