mahjong_tests(engine_scene FOLDERS ${CMAKE_CURRENT_LIST_DIR} LINK engine)
