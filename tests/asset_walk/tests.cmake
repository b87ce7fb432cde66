# The whole client, from its launch, through every screen a player can reach, against a development server in
# the same process; it fails on any asset that the code names and the built assets lack.
mahjong_tests(asset_walk FOLDERS ${CMAKE_CURRENT_LIST_DIR} LINK mahjong_client devserver_core SERIAL)
add_dependencies(asset_walk art)
target_compile_definitions(asset_walk PRIVATE MAHJONG_ASSETS="${MAHJONG_ASSETS}")
# And the same for every name the sources and layouts spell out, without running anything.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
add_test(NAME asset_walk.named_assets_exist
         COMMAND Python3::Interpreter ${CMAKE_CURRENT_LIST_DIR}/asset_names.py ${PROJECT_SOURCE_DIR} ${MAHJONG_ASSETS})
set_tests_properties(asset_walk.named_assets_exist PROPERTIES TIMEOUT 60 LABELS plain)
