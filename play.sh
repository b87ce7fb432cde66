#!/usr/bin/env bash
# Installs what is missing, builds the release build and opens the game in a window. Options go to the game.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/common.sh

if [[ -z ${DISPLAY:-} && -z ${WAYLAND_DISPLAY:-} ]]; then
    echo "play.sh needs a display, and neither DISPLAY nor WAYLAND_DISPLAY is set" >&2
    exit 1
fi

install_packages
build release
exec build/release/bin/mahjong "$@"
