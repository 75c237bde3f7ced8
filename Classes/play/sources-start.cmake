# The one way a level begins on a play layer (game scene, desktop app, simulator).
list(APPEND LIB_SOURCES ${CMAKE_CURRENT_LIST_DIR}/LevelStart.cpp)
