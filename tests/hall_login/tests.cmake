# The login logic, and the login and registration screens driven by taps against a development server of their
# own in the same process, drawn offscreen with the game's own layouts and pictures.
mahjong_tests(hall_login FOLDERS ${CMAKE_CURRENT_LIST_DIR} LINK mahjong_client devserver_core SERIAL)
add_dependencies(hall_login art)
target_include_directories(hall_login PRIVATE ${PROJECT_SOURCE_DIR}/tests)
target_compile_definitions(hall_login PRIVATE MAHJONG_ASSETS="${MAHJONG_ASSETS}"
                                              MAHJONG_SOURCE_ASSETS="${PROJECT_SOURCE_DIR}/assets")
