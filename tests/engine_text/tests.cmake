mahjong_tests(engine_text FOLDERS ${CMAKE_CURRENT_LIST_DIR} LINK engine)
