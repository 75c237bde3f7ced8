list(APPEND LIB_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/grid/CellInfo.cpp
  ${CMAKE_CURRENT_LIST_DIR}/grid/CellSlots.cpp
  ${CMAKE_CURRENT_LIST_DIR}/grid/Board.cpp
  ${CMAKE_CURRENT_LIST_DIR}/grid/BoardReuse.cpp
  ${CMAKE_CURRENT_LIST_DIR}/grid/Level.cpp
)
