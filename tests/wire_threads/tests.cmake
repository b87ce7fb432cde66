mahjong_tests(wire_thread_tests FOLDERS ${CMAKE_CURRENT_LIST_DIR} LINK wire THREADED)
