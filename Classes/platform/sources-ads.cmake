# The advertisement facade.
list(APPEND LIB_SOURCES ${CMAKE_CURRENT_LIST_DIR}/ADs.cpp)
