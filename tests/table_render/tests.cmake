# The tile renderers, tile movements and the own hand's touch input, drawn offscreen with the built table sheet.
mahjong_tests(table_render FOLDERS ${CMAKE_CURRENT_LIST_DIR} LINK mahjong_client)
add_dependencies(table_render art)
target_include_directories(table_render PRIVATE ${PROJECT_SOURCE_DIR}/tests)
target_compile_definitions(table_render PRIVATE MAHJONG_ASSETS="${MAHJONG_ASSETS}")
