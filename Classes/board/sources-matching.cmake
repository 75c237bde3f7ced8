# Matching: line finding, swaps, removal, goal leftovers, and the special effects they set off.
list(APPEND LIB_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/BoardMatching.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BoardSwap.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BoardDelete.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BoardTargets.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SpecialItemLogic.cpp
)
