# Elimination effects: frame and skeletal animations, lightning lines, particle groups, cell flash.
list(APPEND LIB_SOURCES ${CMAKE_CURRENT_LIST_DIR}/effects/PlayEffectLogic.cpp)
