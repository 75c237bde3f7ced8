# The hook through which the play screen opens the prop shop of the screens.
list(APPEND LIB_SOURCES ${CMAKE_CURRENT_LIST_DIR}/PropShopOpener.cpp)
