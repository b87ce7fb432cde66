mahjong_tests(wire_tests FOLDERS ${CMAKE_CURRENT_LIST_DIR} LINK wire)
