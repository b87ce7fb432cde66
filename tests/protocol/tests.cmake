mahjong_tests(protocol_tests FOLDERS ${CMAKE_CURRENT_LIST_DIR} LINK protocol wire)
