mahjong_tests(engine_ui FOLDERS ${CMAKE_CURRENT_LIST_DIR} LINK engine)
