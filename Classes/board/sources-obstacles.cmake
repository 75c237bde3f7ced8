# Obstacles: growth, spreading, colour change and the per-move obstacle step.
list(APPEND LIB_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/obstacles/ObstacleLogic.cpp
)
