# The lobby and the room against the development server, started as a program of its own on free ports, with the
# client's real connections and taps through the real input path.
mahjong_tests(hall_lobby_live FOLDERS ${CMAKE_CURRENT_LIST_DIR} LINK mahjong_client THREADED)
add_dependencies(hall_lobby_live art mahjong-devserver)
target_include_directories(hall_lobby_live PRIVATE ${PROJECT_SOURCE_DIR}/tests)
target_compile_definitions(hall_lobby_live PRIVATE MAHJONG_ASSETS="${MAHJONG_ASSETS}"
                                                   MAHJONG_SOURCE_ASSETS="${PROJECT_SOURCE_DIR}/assets"
                                                   MAHJONG_DEVSERVER_PROGRAM="$<TARGET_FILE:mahjong-devserver>")
