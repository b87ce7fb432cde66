# The older account pages and the list of remembered accounts.
mahjong_tests(legacy_account FOLDERS ${CMAKE_CURRENT_LIST_DIR} LINK mahjong_client)
