# The application object, the hubs and the dispatcher's reply handlers in one program; the dispatcher against a
# loopback server of its own in another, which the ThreadSanitizer run also builds.
mahjong_tests(core_app FOLDERS ${CMAKE_CURRENT_LIST_DIR}/plain LINK mahjong_client)
mahjong_tests(core_app_net FOLDERS ${CMAKE_CURRENT_LIST_DIR}/net LINK mahjong_client THREADED)
