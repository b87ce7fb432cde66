# Start-up, the scenes of the account road, popups and busy overlays, the settings panel and the loading layer,
# drawn offscreen with the game's own layouts and pictures.
mahjong_tests(core_shell FOLDERS ${CMAKE_CURRENT_LIST_DIR} LINK mahjong_client)
add_dependencies(core_shell art)
target_include_directories(core_shell PRIVATE ${PROJECT_SOURCE_DIR}/tests)
target_compile_definitions(core_shell PRIVATE MAHJONG_ASSETS="${MAHJONG_ASSETS}"
                                              MAHJONG_SOURCE_ASSETS="${PROJECT_SOURCE_DIR}/assets")
