# The shops and offers: coin, life and prop shops, gift packs, gifts, the bag, the reward notice.
list(APPEND LIB_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/ShopForms.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ShopPurchase.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CommonTools.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UIFormPropTip.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UIFormShop.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UIFormPropShop.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UIFormLifeShop.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UIFormGiftPack.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UIFormGiftShop_1.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UIFormGiftSuperProps.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UIFormReturnGift.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UIFormNewVerGift.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UIFormBag.cpp
)
