# A program of its own, since it counts every allocation the process makes.
mahjong_tests(engine_scene_steady FOLDERS ${CMAKE_CURRENT_LIST_DIR} LINK engine)
