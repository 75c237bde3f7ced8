# Props on the board: the piece under a finger, target marks and the prop effects.
list(APPEND LIB_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/props/BoardProps.cpp
)
