# How this project's targets are put together.

# Parsed once per target and not once per file.
set(MAHJONG_COMMON_HEADERS
    <algorithm> <array> <chrono> <cmath> <cstdint> <filesystem> <functional> <map> <memory> <optional> <span> <string>
    <string_view> <unordered_map> <vector> <fmt/format.h>)

# Adds every source file below the given folders to a target.
function(mahjong_sources target)
    list(TRANSFORM ARGN APPEND /*.cpp OUTPUT_VARIABLE patterns)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${patterns})
    target_sources(${target} PRIVATE ${sources})
    target_link_libraries(${target} PUBLIC fmt::fmt Threads::Threads)
    # A caller that sets MAHJONG_OWN_PCH gives the target its precompiled header itself.
    if(NOT MAHJONG_OWN_PCH)
        target_precompile_headers(${target} PRIVATE ${MAHJONG_COMMON_HEADERS})
    endif()
endfunction()

# A layer is one folder of src/ that sees only itself and the layers it links, so a wrong include fails to build.
# mahjong_layer(<target> <folder> [STATIC]): an object library, whose objects go into the one target that links
# it; or, with STATIC, an archive that several targets of one program may link while the program still gets one
# copy of each object (the first that links it, a shared library included, supplies it to the rest).
function(mahjong_layer target folder)
    cmake_parse_arguments(arg "STATIC" "" "" ${ARGN})
    if(arg_STATIC)
        add_library(${target} STATIC)
    else()
        add_library(${target} OBJECT)
    endif()
    mahjong_sources(${target} ${folder})
    set(root ${PROJECT_BINARY_DIR}/layers/${target})
    cmake_path(GET folder PARENT_PATH parent)
    file(MAKE_DIRECTORY ${root}/${parent})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/${folder} ${root}/${folder} SYMBOLIC)
    target_include_directories(${target} PUBLIC ${root})
endfunction()
