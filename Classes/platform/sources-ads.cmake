# The advertisement facade and the forms it opens.
list(APPEND LIB_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/ADs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AdForms.cpp
)
