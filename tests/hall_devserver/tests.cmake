# The hall against the development server in the same process: its real game list and icons.
mahjong_tests(hall_devserver FOLDERS ${CMAKE_CURRENT_LIST_DIR} LINK mahjong_client devserver_core)
add_dependencies(hall_devserver art)
target_compile_definitions(hall_devserver PRIVATE MAHJONG_ASSETS="${MAHJONG_ASSETS}"
                                                  HALL_SHOTS="${CMAKE_CURRENT_BINARY_DIR}/hall-shots")
