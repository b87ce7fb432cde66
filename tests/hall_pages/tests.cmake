# The hall's pages: the bulletin markup and queue, the allowance and its panel, the shop's products and amount
# checks, and the more page's settings, drawn from the built assets on an offscreen frame.
mahjong_tests(hall_pages FOLDERS ${CMAKE_CURRENT_LIST_DIR} LINK mahjong_client)
add_dependencies(hall_pages art)
target_include_directories(hall_pages PRIVATE ${PROJECT_SOURCE_DIR}/tests)
target_compile_definitions(hall_pages PRIVATE MAHJONG_ASSETS="${MAHJONG_ASSETS}")
