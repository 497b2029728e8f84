#!/usr/bin/env bash
# The demo show folder fills the screen: on a private 1920 x 1080 X server
# (run it inside tests/support/with-xvfb with ZANFOR_XVFB_SIZE=1920x1080x24
# and tests/support/with-pulse), a show folder made by scripts/assemble-show
# covers the whole screen and draws, while a folder without a style file keeps
# the old 1024 x 768 window in the middle. The demo's zanvor.ini must be the
# style template the program writes, with only FILLSCREEN=1 and its comment
# added.
# Usage: fill_screen.sh <zanfor executable> <repository root>
set -euo pipefail
export LC_ALL=C # names are GBK bytes: compare bytes, not characters

exe=${1:?usage: fill_screen.sh <zanfor executable> <repository root>}
repo=${2:?usage: fill_screen.sh <zanfor executable> <repository root>}
deadline_s=30
here=$(cd "$(dirname "$0")" && pwd)

source "$here/lib.sh"

# geometry_is <window> <x> <y> <width> <height>
geometry_is() {
  local shell
  shell=$(xdotool getwindowgeometry --shell "$1" 2>/dev/null) || return 1
  grep -qx "X=$2" <<<"$shell" && grep -qx "Y=$3" <<<"$shell" &&
    grep -qx "WIDTH=$4" <<<"$shell" && grep -qx "HEIGHT=$5" <<<"$shell"
}
show_geometry_is() {
  local window
  window=$(show_window)
  [ -n "$window" ] && geometry_is "$window" "$@"
}
stop_show() {
  kill "$1" 2>/dev/null || true
  wait "$1" 2>/dev/null || true
}

# The demo folder, as `make demo` makes it.
demo_show="$work/demo-show"
"$repo/scripts/assemble-show" "$(dirname "$(dirname "$exe")")" "$demo_show"
grep -q $'^FILLSCREEN=1\r$' "$demo_show/zanvor.ini" || fail "the demo folder does not fill the screen"
(cd "$demo_show" && exec ./zanfor >"$work/demo.log" 2>&1) &
zanfor=$!
pids+=("$zanfor")
wait_for "the demo show covering the screen" show_geometry_is 0 0 1920 1080
xdotool key alt+F2
"$here/../support/sink-rms" --above 0.02 "$deadline_s" >/dev/null 2>&1 ||
  fail "no drum heard after the first Alt+F2"
xdotool key alt+F2
winners="$demo_show/中奖结果.txt"
five_winners() { [ -f "$winners" ] && [ "$(wc -l <"$winners")" -eq 5 ]; }
wait_for "five winners" five_winners
alive "$zanfor" || fail "the demo show ended"
stop_show "$zanfor"

# A folder whose style file the program writes itself: the old layout.
show="$work/plain-show"
mkdir -p "$show"
cp "$exe" "$show/zanfor"
cp -r "$repo/demo/prize" "$repo/demo/drum.wav" "$repo/demo/gong.wav" "$repo/demo/抽奖名单.txt" "$show/"
(cd "$show" && exec ./zanfor >"$work/plain.log" 2>&1) &
zanfor=$!
pids+=("$zanfor")
wait_for "the old 1024 x 768 window in the middle" show_geometry_is 448 156 1024 768
stop_show "$zanfor"

# The demo's style file is the template plus the setting.
grep -v -e '^FILLSCREEN=' -e "^;$(printf '画面铺满屏幕' | iconv -f UTF-8 -t GBK)" \
  "$repo/demo/zanvor.ini" >"$work/demo-without-setting.ini"
cmp "$work/demo-without-setting.ini" "$show/zanvor.ini" ||
  fail "demo/zanvor.ini is not the style template with FILLSCREEN=1 added"
echo "PASS: the demo fills 1920 x 1080 and draws; without the setting the old layout stays"
