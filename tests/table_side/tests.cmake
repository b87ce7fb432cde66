# The waiting table, the player frames, the result panel and the table chat: drawn offscreen with the game's own
# layouts and sheets, and the waiting table and the chat also against a development server in the same process.
mahjong_tests(table_side FOLDERS ${CMAKE_CURRENT_LIST_DIR} LINK mahjong_client devserver_core SERIAL)
add_dependencies(table_side art)
target_include_directories(table_side PRIVATE ${PROJECT_SOURCE_DIR}/tests)
target_compile_definitions(table_side PRIVATE MAHJONG_ASSETS="${MAHJONG_ASSETS}"
                                              MAHJONG_SOURCE_ASSETS="${PROJECT_SOURCE_DIR}/assets")
