# Start-up: the screen shape, the resource lists and their frame loader.
list(APPEND LIB_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/StartupConfig.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ResourceManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ResourceFrameLoader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LoadResourceProcessor.cpp
)
