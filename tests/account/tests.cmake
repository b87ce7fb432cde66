# The player's own account, the strong box and the phone binding on the client, fed through the dispatcher.
mahjong_tests(account_tests FOLDERS ${CMAKE_CURRENT_LIST_DIR} LINK mahjong_client)
