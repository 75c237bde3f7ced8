# Matching: line finding, swaps, removal, goal leftovers, the special effects they set off, and the
# dead-board reshuffle and idle hint.
list(APPEND LIB_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/matching/BoardMatching.cpp
  ${CMAKE_CURRENT_LIST_DIR}/matching/BoardSwap.cpp
  ${CMAKE_CURRENT_LIST_DIR}/matching/BoardDelete.cpp
  ${CMAKE_CURRENT_LIST_DIR}/matching/BoardTargets.cpp
  ${CMAKE_CURRENT_LIST_DIR}/specials/SpecialItemLogic.cpp
  ${CMAKE_CURRENT_LIST_DIR}/specials/SpecialFive.cpp
  ${CMAKE_CURRENT_LIST_DIR}/specials/SpecialCombos.cpp
  ${CMAKE_CURRENT_LIST_DIR}/matching/BoardShuffle.cpp
  ${CMAKE_CURRENT_LIST_DIR}/matching/BoardHint.cpp
  ${CMAKE_CURRENT_LIST_DIR}/matching/SwapGrid.cpp
)
