# The player's input: touch routing, the normal swap and the props' modes, the prop path from the
# HUD buttons to the effect, the prop stock as the effects use it, the touch options.
list(APPEND LIB_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/BaseInteraction.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NormalSwapInteraction.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HammerInteraction.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CrossInteraction.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ColorInteraction.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RefreshInteraction.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ExchangeInteraction.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InteractionController.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PropStock.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PropButtonBar.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GamePlayLayerProps.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TouchOptions.cpp
)
