list(APPEND LIB_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/EditorDataReader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EditorDataManager.cpp
)
