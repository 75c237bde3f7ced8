# The level controller: start-up, refill, the frame step, goals; the play layer's interface.
list(APPEND LIB_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/LevelTarget.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LevelController.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LevelControllerStart.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LevelControllerFill.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LevelControllerUpdate.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GamePlayLayer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GamePlayLayerHud.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GamePlayLayerWin.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GamePlayLayerFrontProps.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HeadlessPlayLayer.cpp
)
