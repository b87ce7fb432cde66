# The support utilities: the cipher, the file utility and the repeating timer in one program; the memory pool,
# which several threads share, in another that the ThreadSanitizer run also builds.
mahjong_tests(core_utilities FOLDERS ${CMAKE_CURRENT_LIST_DIR}/plain LINK mahjong_client)
mahjong_tests(core_utilities_pool FOLDERS ${CMAKE_CURRENT_LIST_DIR}/threaded LINK mahjong_client THREADED)
