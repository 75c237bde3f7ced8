# The launch handler, the preload scene, the scene registry's scenes and the start-up's form
# classes (cover, loading).
list(APPEND LIB_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/AppDelegate.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PreloadScene.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Scenes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BackKey.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RuntimeConfigManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UIFormCover.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UIFormNetLoading.cpp
)
# The screens around the board: the main menu, the levels map, the pre-level and result forms.
list(APPEND LIB_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/FormText.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PopFormQueue.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UIFormMainMenu.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UIFormLevelsMap.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UIFormStandby.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ResultFormsPlayLayer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LevelResult.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UIFormWin.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UIFormLose.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UIFormMore.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UIFormMinusLifeTip.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SoundSwitches.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UIFormPause.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UIFormOption.cpp
)
# The tutorial in play: the teaching form and the swap it points at.
list(APPEND LIB_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/TeachSwapChoice.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UIFormTeach.cpp
)
