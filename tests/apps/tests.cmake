# What the programs share: where the frame lies in a window, and how the pointer maps back into it.
mahjong_tests(apps FOLDERS ${CMAKE_CURRENT_LIST_DIR} LINK app_common)
