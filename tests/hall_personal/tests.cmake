# The personal centre and its pages, reached by taps in the real hall against a development server of their own in
# the same process, drawn offscreen with the game's own layouts and pictures.
mahjong_tests(hall_personal FOLDERS ${CMAKE_CURRENT_LIST_DIR} LINK mahjong_client devserver_core SERIAL)
add_dependencies(hall_personal art)
target_include_directories(hall_personal PRIVATE ${PROJECT_SOURCE_DIR}/tests ${PROJECT_SOURCE_DIR}/tests/hall_login)
target_compile_definitions(hall_personal PRIVATE MAHJONG_ASSETS="${MAHJONG_ASSETS}"
                                                 MAHJONG_SOURCE_ASSETS="${PROJECT_SOURCE_DIR}/assets")
