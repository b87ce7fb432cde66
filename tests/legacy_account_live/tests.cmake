# The older account screen created by a test host over the game's own layout and pictures, driven by taps through
# the real input path against the development server in the same process.
mahjong_tests(legacy_account_live FOLDERS ${CMAKE_CURRENT_LIST_DIR} LINK mahjong_client devserver_core)
add_dependencies(legacy_account_live art)
target_include_directories(legacy_account_live PRIVATE ${PROJECT_SOURCE_DIR}/tests)
target_compile_definitions(legacy_account_live PRIVATE MAHJONG_ASSETS="${MAHJONG_ASSETS}"
                                                       MAHJONG_SOURCE_ASSETS="${PROJECT_SOURCE_DIR}/assets")
