# Tasks and benefits: the task store and its files, the task and benefit replies fed through the dispatcher, the
# task panel and the benefit centre drawn offscreen with the game's own layouts, and the development server's side
# reached over its wire and HTTP ports.
mahjong_tests(activities_tasks FOLDERS ${CMAKE_CURRENT_LIST_DIR} LINK mahjong_client devserver_core THREADED)
target_sources(activities_tasks PRIVATE ${PROJECT_SOURCE_DIR}/tests/devserver/server_fixture.cpp
                                        ${PROJECT_SOURCE_DIR}/tests/devserver/wire_test_client.cpp)
add_dependencies(activities_tasks art)
target_include_directories(activities_tasks PRIVATE ${PROJECT_SOURCE_DIR}/tests)
target_compile_definitions(activities_tasks PRIVATE MAHJONG_ASSETS="${MAHJONG_ASSETS}"
                                                    MAHJONG_SOURCE_ASSETS="${PROJECT_SOURCE_DIR}/assets")
