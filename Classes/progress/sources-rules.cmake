# Level progress, lives, daily features, the tutorial guide and player classification.
list(APPEND LIB_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/LevelManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LifeManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EveryDaySignInConfig.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SuperDiscountGiftConfig.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GuideManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PlayerClassify.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StarBoxProgress.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DebrisCollection.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProgressHooks.cpp
)
