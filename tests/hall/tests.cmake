# The hall, its tabs and the title bar on a real offscreen frame, against a loopback server for the game list and
# its icons; the screens are drawn from the built asset folder.
mahjong_tests(hall FOLDERS ${CMAKE_CURRENT_LIST_DIR} LINK mahjong_client PkgConfig::httplib)
add_dependencies(hall art)
target_compile_definitions(hall PRIVATE MAHJONG_ASSETS="${MAHJONG_ASSETS}"
                                        HALL_SHOTS="${CMAKE_CURRENT_BINARY_DIR}/hall-shots")
