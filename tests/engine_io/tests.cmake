# The I/O layer: files, settings and sound in one program; HTTP and preloading from a worker in another, which the
# ThreadSanitizer run also builds.
mahjong_tests(engine_io FOLDERS ${CMAKE_CURRENT_LIST_DIR}/plain LINK engine PkgConfig::rapidjson)
mahjong_tests(engine_io_threaded FOLDERS ${CMAKE_CURRENT_LIST_DIR}/threaded LINK engine PkgConfig::httplib THREADED)
