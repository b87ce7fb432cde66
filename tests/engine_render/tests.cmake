mahjong_tests(engine_render FOLDERS ${CMAKE_CURRENT_LIST_DIR} LINK engine)
