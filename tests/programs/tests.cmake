# The programs themselves, run as a user or a script runs them: mahjong-drive over its pipes, and the real window
# on a virtual X server. The ThreadSanitizer build makes neither.
if(NOT MAHJONG_SANITIZER STREQUAL "thread")
    find_package(Python3 REQUIRED COMPONENTS Interpreter)
    set(programs_dir ${CMAKE_CURRENT_LIST_DIR})
    foreach(check answers options)
        add_test(NAME programs.drive_${check}
                 COMMAND Python3::Interpreter ${programs_dir}/drive_program.py ${check} $<TARGET_FILE:mahjong-drive>)
    endforeach()
    add_test(NAME programs.desktop_window
             COMMAND Python3::Interpreter ${programs_dir}/desktop_window.py $<TARGET_FILE:mahjong>)
    set_tests_properties(programs.drive_answers programs.drive_options programs.desktop_window
                         PROPERTIES TIMEOUT 300 LABELS plain)
endif()
