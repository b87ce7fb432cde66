# A program of its own, since it counts every allocation the process makes; the sanitizers allocate for
# themselves, so it is left out of their builds.
if(NOT MAHJONG_SANITIZER)
    mahjong_tests(engine_scene_steady FOLDERS ${CMAKE_CURRENT_LIST_DIR} LINK engine)
endif()
