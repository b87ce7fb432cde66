#!/usr/bin/env bash
# Runs clang-tidy (the checks of .clang-tidy) over the project's own sources, with clang's view of the build.
# Usage: scripts/tidy.sh [FILE-REGEX]   (default: everything under src/, apps/, bench/, fuzz/ and tests/)
set -euo pipefail
cd "$(dirname "$0")/.."

dir=build/tidy
if [[ ! -f $dir/build.ninja ]]; then
    cmake -S . -B "$dir" -G Ninja --log-level=WARNING -DCMAKE_BUILD_TYPE=Debug \
        -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
        -DCMAKE_DISABLE_PRECOMPILE_HEADERS=ON -DCMAKE_EXPORT_COMPILE_COMMANDS=ON
fi
# The generated headers are all that the checks need built.
ninja -C "$dir" -t targets all | sed -n 's|^\(generated/[^:]*\.h\):.*|\1|p' | xargs -r ninja -C "$dir" >/dev/null
run-clang-tidy -p "$dir" -j "$(( $(nproc) / 2 ))" -quiet "${1:-/(src|apps|bench|fuzz|tests)/}"
