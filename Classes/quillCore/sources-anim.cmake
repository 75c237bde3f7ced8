# Animation players, extended particle groups and the skeletal-animation stand-in, with the
# readers of their data files.
list(APPEND LIB_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/AnimationSetData.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SceneCommonDataManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AnimationPlayer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ParticleGroupData.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ParticleGroup.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ExtendParticleDataManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SkeletonData.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SkeletonDataManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SkeletonPlayer.cpp
)
