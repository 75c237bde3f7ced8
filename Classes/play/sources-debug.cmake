# Checks run from outside the game (soak, tools, tests): the board invariants.
list(APPEND LIB_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/debug/BoardInvariants.cpp
)
