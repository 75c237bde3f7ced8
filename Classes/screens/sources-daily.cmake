# The daily forms: sign-in, daily tasks, the debris collection, the double-reward offer, the
# timed discount offer, and the one place their grants are shown.
list(APPEND LIB_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/DailyForms.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DailyRewardNotice.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DiscountButtonTicker.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UIFormDailySignIn.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UIFormDailyTip.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UIFormDailyTask.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UIFormDebrisCollect.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UIFormDebrisReward.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UIFormDebrisTip.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UIFormDoubleTip.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UIFormDiscountGift.cpp
)
