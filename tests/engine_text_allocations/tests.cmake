mahjong_tests(engine_text_allocations FOLDERS ${CMAKE_CURRENT_LIST_DIR} LINK engine)
