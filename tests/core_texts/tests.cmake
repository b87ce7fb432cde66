# Text tables and the configuration file: the key-file readers, the shipped text files, and the checked formatting of
# table texts. The sources are compiled in until the client library target exists.
mahjong_tests(core_texts FOLDERS ${CMAKE_CURRENT_LIST_DIR} ${PROJECT_SOURCE_DIR}/src/core/texts
              ${PROJECT_SOURCE_DIR}/src/core/support LINK engine)
target_include_directories(core_texts PRIVATE ${PROJECT_SOURCE_DIR}/src)
target_compile_definitions(core_texts PRIVATE MAHJONG_ASSETS="${PROJECT_SOURCE_DIR}/assets")
