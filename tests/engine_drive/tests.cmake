# The test driver: paths, pictures and commands, on a real offscreen frame.
mahjong_tests(engine_drive FOLDERS ${CMAKE_CURRENT_LIST_DIR} LINK engine PkgConfig::rapidjson)
