# The list of remembered accounts, the second-password form's checks and the texts of the older account pages.
mahjong_tests(legacy_account FOLDERS ${CMAKE_CURRENT_LIST_DIR} LINK mahjong_client)
target_compile_definitions(legacy_account PRIVATE MAHJONG_SOURCE_ASSETS="${PROJECT_SOURCE_DIR}/assets")
