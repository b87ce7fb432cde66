#!/usr/bin/env bash
# Installs what is missing, builds the release build, starts the development server on loopback and opens the game
# in a window; closing the window stops both. Options go to the game.
#
# On the first run (no client data yet) the server makes an account with a random password and the game is
# started logged in with it, so a newcomer reaches the lobby without typing.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/common.sh

if [[ -z ${DISPLAY:-} && -z ${WAYLAND_DISPLAY:-} ]]; then
    echo "play.sh needs a display, and neither DISPLAY nor WAYLAND_DISPLAY is set" >&2
    exit 1
fi

install_packages
build release

data_home=${XDG_DATA_HOME:-$HOME/.local/share}
client_data=$data_home/mahjong
server_data=$data_home/mahjong-devserver
mkdir -p "$server_data"

if [[ ! -e $client_data/settings.json ]]; then
    # The password travels as its digest, which the client stores and sends as it is.
    made=$(build/release/bin/mahjong-devserver --data "$server_data" --make-account)
    read -r account digest <<< "$made"
    export MAHJONG_LAUNCH_URL="mahjong://$account:$digest@login?arg1=&arg2=&arg3=0&arg4=0"
fi

build/release/bin/mahjong-devserver --data "$server_data" > "$server_data/server.log" 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null; wait "$server" 2>/dev/null || true' EXIT
# A server that could not start (a port in use, say) says why in its log.
sleep 0.3
if ! kill -0 "$server" 2>/dev/null; then
    cat "$server_data/server.log" >&2
    exit 1
fi

# The game keeps its settings in $client_data, its default.
build/release/bin/mahjong "$@"
