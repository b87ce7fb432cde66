# The host bridge, text conversion and launch URL in one program; the JNI bridge in a real JVM beside a small
# Java host of our own.
mahjong_tests(platform FOLDERS ${CMAKE_CURRENT_LIST_DIR}/plain LINK mahjong_client)
