#!/usr/bin/env bash
# End-to-end start-up check of the real executable on a private X server (run
# it inside tests/support/with-xvfb): a show whose winners file lies in a
# missing subfolder and whose gong.wav is no sound. One message box, titled
# inside, on the screen, lists both problems; Enter answers it and the show
# ends without drawing or writing a result.
# Usage: startup_problems.sh <zanfor executable> <demo folder> [screenshot.png]
set -euo pipefail
export LC_ALL=C

exe=${1:?usage: startup_problems.sh <zanfor executable> <demo folder> [screenshot]}
demo=${2:?usage: startup_problems.sh <zanfor executable> <demo folder> [screenshot]}
screenshot=${3:-}
deadline_s=30
here=$(cd "$(dirname "$0")" && pwd)

source "$here/lib.sh"
show="$work/show"
mkdir -p "$show"
cp "$exe" "$show/zanfor"
cp -r "$demo/prize" "$demo/drum.wav" "$demo/抽奖名单.txt" "$show/"
printf 'not a wave' >"$show/gong.wav"
printf '[SYSTEM]\r\nWINNERFILE=results/winners\r\n' >"$show/zanvor.ini"
list_before=$(sha256sum <"$show/抽奖名单.txt")

# A window title in Chinese needs a UTF-8 locale on the X side.
(cd "$show" && exec env LC_ALL=C.UTF-8 ./zanfor >"$work/zanfor.log" 2>&1) &
zanfor=$!
pids+=("$zanfor")

caption=$(printf '警告')
box() { LC_ALL=C.UTF-8 xdotool search --onlyvisible --name "^$caption\$" 2>/dev/null | head -1; }
has_box() { [ -n "$(box)" ]; }
wait_for "the start-up message" has_box
grep -q "results" "$work/zanfor.log" || fail "the message does not name the missing folder"
grep -q "gong.wav" "$work/zanfor.log" || fail "the message does not name the broken sound"
[ "$(grep -c "启动时发现以下问题" "$work/zanfor.log")" -eq 1 ] || fail "not one message"

# The whole box is on the screen.
eval "$(xdotool getwindowgeometry --shell "$(box)")"
screen_w=$(xdpyinfo | awk '/dimensions:/ { split($2, d, "x"); print d[1] }')
screen_h=$(xdpyinfo | awk '/dimensions:/ { split($2, d, "x"); print d[2] }')
[ "$X" -ge 0 ] && [ "$Y" -ge 0 ] && [ $((X + WIDTH)) -le "$screen_w" ] &&
  [ $((Y + HEIGHT)) -le "$screen_h" ] || fail "the box runs off the screen: $X,$Y ${WIDTH}x$HEIGHT"

if [ -n "$screenshot" ]; then
  import -window root "$screenshot"
fi

xdotool key Return
ended() { ! alive "$zanfor"; }
wait_for "the show to end after Enter" ended
[ "$(sha256sum <"$show/抽奖名单.txt")" = "$list_before" ] || fail "the list changed"
[ ! -e "$show/results" ] || fail "a results folder appeared"
! ls -A "$show" | grep -q "中奖结果\|winners\|journal" || fail "results were written: $(ls -A "$show")"
echo "PASS: one start-up message, answered with Enter, the show refused, nothing drawn"
