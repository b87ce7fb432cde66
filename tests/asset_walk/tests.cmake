# The whole client, from its launch, through every screen a player can reach, against a development server in
# the same process; it fails on any asset that the code names and the built assets lack.
mahjong_tests(asset_walk FOLDERS ${CMAKE_CURRENT_LIST_DIR} LINK mahjong_client devserver_core SERIAL)
add_dependencies(asset_walk art)
target_compile_definitions(asset_walk PRIVATE MAHJONG_ASSETS="${MAHJONG_ASSETS}")
