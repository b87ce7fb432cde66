# The art pipeline: renders art/ into ${PROJECT_BINARY_DIR}/assets, with the fonts and the shipped assets.
# Targets that load assets depend on `art`. It re-runs only when a source, a script or a shipped file changes,
# and then makes again only the outputs whose drawing or recipe changed.

find_package(Python3 3.10 REQUIRED COMPONENTS Interpreter)
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
find_program(ESPEAK_NG espeak-ng REQUIRED)
find_program(SOX sox REQUIRED)
find_file(MAHJONG_TEXT_FONT wqy-microhei.ttc PATHS /usr/share/fonts/truetype/wqy REQUIRED NO_DEFAULT_PATH)
find_file(MAHJONG_TITLE_FONT LXGWWenKai-Regular.ttf PATHS /usr/share/fonts/truetype/lxgw-wenkai REQUIRED
          NO_DEFAULT_PATH)

set(MAHJONG_ASSETS ${PROJECT_BINARY_DIR}/assets CACHE INTERNAL "The built asset folder")

# The pictures' JPEG encoder, built for this machine.
add_executable(png_to_jpeg art/tools/png_to_jpeg.cpp)
target_link_libraries(png_to_jpeg PRIVATE PkgConfig::sdl PkgConfig::sdl_media)
set_target_properties(png_to_jpeg PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tools)

file(GLOB_RECURSE art_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/art/*.py ${PROJECT_SOURCE_DIR}/art/*.svg
     ${PROJECT_SOURCE_DIR}/art/*.json)
file(GLOB_RECURSE shipped_assets CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/*)

set(art_stamp ${PROJECT_BINARY_DIR}/art.stamp)
add_custom_command(
    OUTPUT ${art_stamp}
    COMMAND Python3::Interpreter -B ${PROJECT_SOURCE_DIR}/art/build.py
            --out ${MAHJONG_ASSETS} --work ${PROJECT_BINARY_DIR}/art-work --assets ${PROJECT_SOURCE_DIR}/assets
            --jpeg-tool $<TARGET_FILE:png_to_jpeg> --text-font ${MAHJONG_TEXT_FONT}
            --title-font ${MAHJONG_TITLE_FONT} --jobs 3 --stamp ${art_stamp}
    DEPENDS ${art_sources} ${shipped_assets} png_to_jpeg
    COMMENT "Rendering the art"
    VERBATIM)
add_custom_target(art ALL DEPENDS ${art_stamp})
