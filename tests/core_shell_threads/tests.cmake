# The loading layer, whose worker preloads the table's sounds and pictures beside the frame loop; the
# ThreadSanitizer run builds it too.
mahjong_tests(core_shell_threads FOLDERS ${CMAKE_CURRENT_LIST_DIR} LINK mahjong_client THREADED)
add_dependencies(core_shell_threads art)
target_include_directories(core_shell_threads PRIVATE ${PROJECT_SOURCE_DIR}/tests)
target_compile_definitions(core_shell_threads PRIVATE MAHJONG_ASSETS="${MAHJONG_ASSETS}"
                                                      MAHJONG_SOURCE_ASSETS="${PROJECT_SOURCE_DIR}/assets")
