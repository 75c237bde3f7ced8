# Statistics reports and the network settings read from the host.
list(APPEND LIB_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/DcUtil.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Network.cpp
)
