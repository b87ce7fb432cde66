# Sound switches, effects, utilities and the countdown in one program; the downloader, which talks to a loopback
# server from worker threads, in another that the ThreadSanitizer run also builds.
mahjong_tests(core_services FOLDERS ${CMAKE_CURRENT_LIST_DIR}/plain LINK mahjong_client)
mahjong_tests(core_services_net FOLDERS ${CMAKE_CURRENT_LIST_DIR}/net LINK mahjong_client PkgConfig::httplib THREADED)
# The sound tests play the game's own sounds, from the built asset folder.
add_dependencies(core_services art)
target_compile_definitions(core_services PRIVATE MAHJONG_ASSETS="${MAHJONG_ASSETS}")
