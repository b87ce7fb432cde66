# Text tables and the configuration file: the key-file readers, the shipped text files, and the checked formatting of
# table texts.
mahjong_tests(core_texts FOLDERS ${CMAKE_CURRENT_LIST_DIR} LINK mahjong_client)
target_compile_definitions(core_texts PRIVATE MAHJONG_ASSETS="${PROJECT_SOURCE_DIR}/assets")
