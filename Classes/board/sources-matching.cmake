# Matching: line finding, swaps, removal, goal leftovers, the special effects they set off, and the
# dead-board reshuffle and idle hint.
list(APPEND LIB_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/BoardMatching.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BoardSwap.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BoardDelete.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BoardTargets.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SpecialItemLogic.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SpecialFive.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SpecialCombos.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BoardShuffle.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BoardHint.cpp
)
