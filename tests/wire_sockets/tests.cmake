mahjong_tests(wire_socket_tests FOLDERS ${CMAKE_CURRENT_LIST_DIR} LINK wire THREADED)
