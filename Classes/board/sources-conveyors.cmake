# Conveyors: the board side of the belts (linking, the per-move belt step, shadows).
list(APPEND LIB_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/conveyors/ConveyorLogic.cpp
  ${CMAKE_CURRENT_LIST_DIR}/conveyors/BoardConveyors.cpp
)
