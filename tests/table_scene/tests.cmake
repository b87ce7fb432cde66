# The table scene playing whole hands against a development server in the same process, on the client's clock,
# with prepared walls, through the real input path; drawn offscreen with the game's own layouts and pictures.
mahjong_tests(table_scene FOLDERS ${CMAKE_CURRENT_LIST_DIR} LINK mahjong_client devserver_core SERIAL)
add_dependencies(table_scene art)
# A second real player at a table is a bare wire client.
target_sources(table_scene PRIVATE ${PROJECT_SOURCE_DIR}/tests/devserver/wire_test_client.cpp)
target_include_directories(table_scene PRIVATE ${PROJECT_SOURCE_DIR}/tests)
target_compile_definitions(table_scene PRIVATE MAHJONG_ASSETS="${MAHJONG_ASSETS}"
                                               MAHJONG_SOURCE_ASSETS="${PROJECT_SOURCE_DIR}/assets")
