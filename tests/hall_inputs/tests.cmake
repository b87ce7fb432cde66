# The lobby's event scroll view, the form checks and filters, and the form edit boxes.
mahjong_tests(hall_inputs FOLDERS ${CMAKE_CURRENT_LIST_DIR} LINK mahjong_client)
