list(APPEND SUPPORT_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/FrameStepper.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TestHelpers.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BoardFromRows.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FakeLevelControl.cpp
)
