#!/usr/bin/env bash
# Voice commands with no sound server and so no microphone (run it inside
# tests/support/with-xvfb): Alt+F9 says plainly that there is no microphone,
# and the show goes on: a whole turn is drawn with the message still open.
# Usage: voice_no_server.sh <zanfor executable> <demo folder> <client.conf without autospawn>
set -euo pipefail
export LC_ALL=C

exe=${1:?usage: voice_no_server.sh <zanfor> <demo folder> <client.conf>}
demo=${2:?usage: voice_no_server.sh <zanfor> <demo folder> <client.conf>}
export PULSE_CLIENTCONFIG=${3:?usage: voice_no_server.sh <zanfor> <demo folder> <client.conf>}
deadline_s=30
here=$(cd "$(dirname "$0")" && pwd)

source "$here/lib.sh"
export PULSE_SERVER=unix:$work/no-server
make_show "$exe" "$demo"

(cd "$show" && exec env LC_ALL=C.UTF-8 ./zanfor >"$work/zanfor.log" 2>&1) &
zanfor=$!
pids+=("$zanfor")
wait_for "the show window" has_show_window

# The window shows a moment before its hot keys are grabbed: the first
# press is repeated until it is answered.
said() { grep -q "$1" "$work/zanfor.log"; }
press_until alt+F9 "the no-microphone message" said 'Audio can not be open!'
said '没有可用的话筒（麦克风），不能听语音命令：没有声音服务器在运行' || fail "the message does not say why"
alive "$zanfor" || fail "the show ended"

# The message is open; the show still draws a whole turn.
# While the message waits, the draw keys do nothing; Enter answers it.
box() { LC_ALL=C.UTF-8 xdotool search --onlyvisible --name '^警告$' 2>/dev/null | head -1; }
has_box() { [ -n "$(box)" ]; }
wait_for "the message box" has_box
xdotool key alt+F2
xdotool key alt+F2
[ ! -f "$show/中奖结果.txt" ] || fail "a turn was drawn behind the message"
xdotool key Return
no_box() { [ -z "$(box)" ]; }
wait_for "the message answered with Enter" no_box

xdotool key alt+F2
xdotool key alt+F2
winners="$show/中奖结果.txt"
five_winners() { [ -f "$winners" ] && [ "$(wc -l <"$winners")" -eq 5 ]; }
wait_for "five winners after the message" five_winners

alive "$zanfor" || fail "the show ended"
echo "PASS: no microphone said plainly, and the show draws on once it is answered"
