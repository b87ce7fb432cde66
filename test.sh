#!/usr/bin/env bash
# Builds and runs the tests. With --sanitize: under the sanitizers, and with the format check.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/common.sh

case "$*" in
    "") presets=(release) ;;
    --sanitize) presets=(asan tsan) ;;
    *) echo "usage: ./test.sh [--sanitize]" >&2; exit 2 ;;
esac

install_packages
[[ $# == 0 ]] || scripts/format.sh --check
for preset in "${presets[@]}"; do
    build "$preset"
    ctest --preset "$preset" --parallel "$(nproc)"
done
