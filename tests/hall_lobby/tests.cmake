# The lobby's carousel and the room's table grid, as numbers and as scenes drawn offscreen with the game's own
# layouts and pictures.
mahjong_tests(hall_lobby FOLDERS ${CMAKE_CURRENT_LIST_DIR} LINK mahjong_client)
add_dependencies(hall_lobby art)
target_include_directories(hall_lobby PRIVATE ${PROJECT_SOURCE_DIR}/tests)
target_compile_definitions(hall_lobby PRIVATE MAHJONG_ASSETS="${MAHJONG_ASSETS}"
                                              MAHJONG_SOURCE_ASSETS="${PROJECT_SOURCE_DIR}/assets")
