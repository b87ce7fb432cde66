#!/usr/bin/env bash
# The resident memory of the real client at the table, reached the way a player does: the splash, the login, the
# hall, the lobby, a room, the waiting table and the table, by taps through mahjong-drive against the development
# server. Prints the client's VmRSS and VmHWM in KiB after some seconds at the table (two unless given).
#
#   bench/resident_road.sh [BUILD_DIR] [PORT] [SHOTS] [SECONDS]    (default build/release, port 28200, 2 s)
#
# With a folder as SHOTS, the table is also written there as table.png, after the figures are taken.
#
# Compare with `BUILD_DIR/bin/mahjong-bench --resident=window`.
set -euo pipefail

build=${1:-build/release}
port=${2:-28200}
shots=${3:-}
seconds=${4:-2}
bin=$build/bin
work=$(mktemp -d)
server=
drive=
cleanup() {
    [[ -n $drive ]] && kill "$drive" 2>/dev/null
    [[ -n $server ]] && kill "$server" 2>/dev/null
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

read -r account digest <<< "$("$bin/mahjong-devserver" --data "$work/server" --make-account)"
"$bin/mahjong-devserver" --data "$work/server" --port "$port" --seed 7 > "$work/server.log" 2>&1 &
server=$!
sleep 0.3

# The shipped configuration, pointed at this server.
mkdir -p "$work/assets" "$work/client"
shipped_port=$(sed -n 's/.*127\.0\.0\.1:\([0-9]*\).*/\1/p' "$build/assets/WebIni.xml" | head -n 1)
sed "s/127\.0\.0\.1:$shipped_port/127.0.0.1:$port/g" "$build/assets/WebIni.xml" > "$work/assets/WebIni.xml"

coproc DRIVE {
    MAHJONG_LAUNCH_URL="mahjong://$account:$digest@login?arg1=&arg2=&arg3=0&arg4=0" SDL_AUDIODRIVER=dummy \
        exec "$bin/mahjong-drive" --assets "$work/assets" --data "$work/client" 2> "$work/drive.log"
}
drive=$DRIVE_PID

say() {
    echo "$1" >&"${DRIVE[1]}"
    IFS= read -r answer <&"${DRIVE[0]}"
}
# Frames in real time, so that the server's answers arrive while the client's clock runs.
run() {
    local seconds=$1
    for ((i = 0; i < seconds * 4; ++i)); do
        say "step 15"
        sleep 0.05
    done
}
# Frames until the node shows, for at most twenty seconds of the client's clock.
await() {
    for ((tries = 0; tries < 80; ++tries)); do
        say tree
        [[ $answer == *"\"name\":\"$1\""* ]] && return 0
        say "step 15"
        sleep 0.05
    done
    echo "never shown: $1" >&2
    exit 1
}
tap() {
    await "${1##*/}"
    say "tap $1"
    [[ $answer == *'"ok":true'* ]] || { echo "tap $1: $answer" >&2; exit 1; }
    run 1
}
scene() {
    say tree
    sed -n 's/.*"scene_tag":\([0-9-]*\).*/\1/p' <<< "$answer"
}

run 3                               # the splash, then the login, which logs in with the launch account
await GameListView                  # the hall
run 2
for _ in 1 2 3; do                  # the greetings of a first login
    say tree
    if [[ $answer == *'"name":"Button_close"'* ]]; then say "tap Panel_benefitTips/Button_close"; run 1; fi
    say back
    run 1
    say tree
    if [[ $answer == *'"name":"Button_Cancel"'* ]]; then say "tap PopupBoxTwoBtnUI/Button_Cancel"; run 1; fi
done
tap GameListView/GameBtn1           # the lobby
run 1
tap Button_fangjian1                # the first room
tap Button_ShortcutToGame           # a seat at a waiting table
tap Button_StartGame
at_table=
for ((tries = 0; tries < 40; ++tries)); do
    run 1
    if [[ $(scene) == 7 ]]; then at_table=yes; break; fi   # the table's scene tag
done
[[ -n $at_table ]] || { echo "the hand did not start" >&2; exit 1; }
run "$seconds"
status=/proc/$drive/status
echo "table by the road: resident $(awk '/^VmRSS/ {print $2}' "$status") KiB, peak $(awk '/^VmHWM/ {print $2}' "$status") KiB"
[[ -z $shots ]] || say "shot $shots/table.png"
