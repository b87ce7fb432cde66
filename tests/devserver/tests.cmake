mahjong_tests(devserver_tests FOLDERS ${CMAKE_CURRENT_LIST_DIR} LINK devserver_core THREADED)
target_compile_definitions(devserver_tests PRIVATE MAHJONG_DEVSERVER_PROGRAM="$<TARGET_FILE:mahjong-devserver>")
add_dependencies(devserver_tests mahjong-devserver)
