# The host bridge: method table, calls into the host, native entry points, callback slots, text.
list(APPEND LIB_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/HostMethods.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HostBridge.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HostText.cpp
  ${CMAKE_CURRENT_LIST_DIR}/QuillSDK.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NativeEntries.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PlatformSetup.cpp
)
