# The start-up pieces of the framework: design size, file cipher, scene registry and base scene,
# sound manager.
list(APPEND LIB_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/GlobleConfig.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FileEncryptManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameStateManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BaseScene.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SoundManager.cpp
)
# The readers of the small data files start-up loads (tools/datac writes them).
list(APPEND LIB_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/PackedPath.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ParticleDataManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TeachDataManager.cpp
)
