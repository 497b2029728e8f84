#!/usr/bin/env bash
# End-to-end: a laptop (LAPTOP, 1280 x 1024, primary) with a projector to its
# right (PROJECTOR, 1920 x 1080), as two monitors of a private X server (run
# it inside tests/support/with-xvfb with ZANFOR_XVFB_MONITORS). With
# SCREEN=PROJECTOR the show goes on the projector, while the start-up message,
# the settings sheet and the message boxes of the running show open on the
# laptop, where the operator is.
# Usage: show_screens.sh <zanfor executable> <demo folder> [screenshot.png]
set -euo pipefail
export LC_ALL=C

exe=${1:?usage: show_screens.sh <zanfor executable> <demo folder> [screenshot]}
demo=${2:?usage: show_screens.sh <zanfor executable> <demo folder> [screenshot]}
screenshot=${3:-}
deadline_s=30
here=$(cd "$(dirname "$0")" && pwd)

source "$here/lib.sh"
make_show "$exe" "$demo"
# Three people for the template's prizes: the start-up check and every turn
# say there are fewer people than places, which makes boxes to look for.
printf 'A01 Zhang\r\nA02 Wang\r\nA03 Li\r\n' >"$show/抽奖名单.txt"
printf '[SYSTEM]\r\nMAINTITLE=Zanfor\r\nSCREEN=PROJECTOR\r\n' >"$show/zanvor.ini"

(cd "$show" && exec env LC_ALL=C.UTF-8 ./zanfor >"$work/zanfor.log" 2>&1) &
zanfor=$!
pids+=("$zanfor")

laptop_w=1280
window_named() { LC_ALL=C.UTF-8 xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -1; }
has_window_named() { [ -n "$(window_named "$1")" ]; }
geometry_of() { # sets X Y WIDTH HEIGHT of the window
  eval "$(xdotool getwindowgeometry --shell "$1")"
}
on_laptop() { # on_laptop WINDOW WHAT
  geometry_of "$1"
  [ "$X" -ge 0 ] && [ $((X + WIDTH)) -le $laptop_w ] ||
    fail "$2 is not on the laptop: $X,$Y ${WIDTH}x$HEIGHT"
}

warning=$(printf '警告')
wait_for "the start-up message" has_window_named "$warning"
on_laptop "$(window_named "$warning")" "the start-up message"
xdotool key Return

wait_for "the show's window" has_show_window
geometry_of "$(show_window)"
[ "$X" -eq $((laptop_w + (1920 - 1024) / 2)) ] && [ "$Y" -eq $(((1080 - 768) / 2)) ] ||
  fail "the show is not in the middle of the projector: $X,$Y ${WIDTH}x$HEIGHT"

# The settings sheet, by its hot key, on the laptop; Escape closes it.
sheet_caption=$(printf '系统设置')
press_until alt+F11 "the settings sheet" has_window_named "$sheet_caption"
on_laptop "$(window_named "$sheet_caption")" "the settings sheet"
[ -n "$screenshot" ] && import -window root "$screenshot"
xdotool key Escape
no_sheet() { ! has_window_named "$sheet_caption"; }
wait_for "the sheet to close" no_sheet

# A turn's warning while the show runs: on the laptop too.
xdotool windowfocus --sync "$(show_window)" 2>/dev/null || true
press_until alt+F2 "the turn's warning" has_window_named "$warning"
on_laptop "$(window_named "$warning")" "the turn's message box"
grep -q "总人数3" "$work/zanfor.log" || fail "not the turn's warning"
xdotool key Return
alive "$zanfor" || fail "the show ended"
geometry_of "$(show_window)"
[ "$X" -ge $laptop_w ] || fail "the show left the projector: $X,$Y"
echo "PASS: the show on the projector; start-up message, sheet and boxes on the laptop"
