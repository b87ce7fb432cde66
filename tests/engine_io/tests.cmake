# The I/O layer: files, settings and sound in one program; HTTP and preloading from a worker in another, which the
# ThreadSanitizer run also builds.

# A short Ogg tone for the sound tests, made at build time like the game's own sounds.
find_program(SOX sox REQUIRED)
set(engine_io_sounds ${CMAKE_CURRENT_BINARY_DIR}/engine_io_sounds)
add_custom_command(OUTPUT ${engine_io_sounds}/tone.ogg
                   COMMAND ${CMAKE_COMMAND} -E make_directory ${engine_io_sounds}
                   COMMAND ${SOX} -n -r 22050 -c 1 ${engine_io_sounds}/tone.ogg synth 0.3 sine 440
                   VERBATIM)
add_custom_target(engine_io_sounds DEPENDS ${engine_io_sounds}/tone.ogg)

mahjong_tests(engine_io FOLDERS ${CMAKE_CURRENT_LIST_DIR}/plain LINK engine PkgConfig::rapidjson)
# OpenSSL makes the certificate of the test's own https server.
find_package(OpenSSL REQUIRED)
mahjong_tests(engine_io_threaded FOLDERS ${CMAKE_CURRENT_LIST_DIR}/threaded LINK engine PkgConfig::httplib OpenSSL::SSL
              OpenSSL::Crypto THREADED)
foreach(program engine_io engine_io_threaded)
    add_dependencies(${program} engine_io_sounds)
    target_compile_definitions(${program} PRIVATE ENGINE_IO_SOUNDS="${engine_io_sounds}")
endforeach()
