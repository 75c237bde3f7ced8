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
