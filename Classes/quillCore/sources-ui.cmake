# The form framework: form and control data, the form manager, form classes, the control kinds,
# the text lookup and the game action templates.
list(APPEND LIB_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/UIManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UIBase.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UICustomBase.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UIFadeTree.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UIFormData.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UIFormDataReader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UIControlDataReader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UIStandardControls.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ActionDataManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ActionCreater.cpp
  ${CMAKE_CURRENT_LIST_DIR}/IProgress.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProgressManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/component/UIPictureFit.cpp
  ${CMAKE_CURRENT_LIST_DIR}/component/UIBGSprite.cpp
  ${CMAKE_CURRENT_LIST_DIR}/component/UIScale9SpriteBox.cpp
  ${CMAKE_CURRENT_LIST_DIR}/component/UIButton.cpp
  ${CMAKE_CURRENT_LIST_DIR}/component/UILabelTTF.cpp
  ${CMAKE_CURRENT_LIST_DIR}/component/UILabelFNT.cpp
  ${CMAKE_CURRENT_LIST_DIR}/component/UIProgressBar.cpp
  ${CMAKE_CURRENT_LIST_DIR}/component/UICheckBox.cpp
  ${CMAKE_CURRENT_LIST_DIR}/component/UIClipBox.cpp
  ${CMAKE_CURRENT_LIST_DIR}/component/UIListView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/component/UIAniBox.cpp
  ${CMAKE_CURRENT_LIST_DIR}/component/UIParticleBox.cpp
  ${CMAKE_CURRENT_LIST_DIR}/component/UIRelativeBox.cpp
)
