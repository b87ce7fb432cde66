# The table model: vocabulary, table state, kong analysis, geometry and the hand-play messages.
mahjong_tests(table_model FOLDERS ${CMAKE_CURRENT_LIST_DIR} LINK mahjong_client)
