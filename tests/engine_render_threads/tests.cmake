# The texture cache's worker thread, under ThreadSanitizer as well.
mahjong_tests(engine_render_threads FOLDERS ${CMAKE_CURRENT_LIST_DIR} LINK engine THREADED)
