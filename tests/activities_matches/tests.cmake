# The day ranking and the weekly match: the match state fed with replies, the ranking lists and the match panel
# drawn offscreen with the game's own layouts, and the whole match against the development server in the same
# process on a clock the test moves.
mahjong_tests(activities_matches FOLDERS ${CMAKE_CURRENT_LIST_DIR} LINK mahjong_client devserver_core THREADED)
add_dependencies(activities_matches art)
target_include_directories(activities_matches PRIVATE ${PROJECT_SOURCE_DIR}/tests)
target_compile_definitions(activities_matches PRIVATE MAHJONG_ASSETS="${MAHJONG_ASSETS}"
                                                      MAHJONG_SOURCE_ASSETS="${PROJECT_SOURCE_DIR}/assets")
file(READ ${PROJECT_SOURCE_DIR}/config/deployment.json match_config)
string(JSON match_no_contact_phone GET "${match_config}" no_contact_phone)
target_compile_definitions(activities_matches PRIVATE MAHJONG_NO_CONTACT_PHONE="${match_no_contact_phone}")
