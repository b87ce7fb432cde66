mahjong_tests(table_blur FOLDERS ${CMAKE_CURRENT_LIST_DIR} LINK mahjong_client)
target_compile_definitions(table_blur PRIVATE MAHJONG_ASSETS="${PROJECT_SOURCE_DIR}/assets")
