# The desktop window on a virtual X server of its own, read back from the screen. The ThreadSanitizer build
# makes no windows.
if(NOT MAHJONG_SANITIZER STREQUAL "thread")
    find_package(X11 REQUIRED)
    mahjong_tests(desktop FOLDERS ${CMAKE_CURRENT_LIST_DIR} LINK desktop_window X11::X11)
endif()
