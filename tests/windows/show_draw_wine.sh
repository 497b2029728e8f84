#!/usr/bin/env bash
# End-to-end draw of the Windows executable under Wine, on a private X server
# (run it inside tests/support/with-xvfb): the show folder is unzipped into a
# folder whose path has Chinese characters and a blank, Alt+F2 is pressed
# twice with xdotool, the winners file and the run log must hold the first
# turn in GBK; then the show is killed, started again, and `zanfor.exe
# --check` must find the show whole. Run inside tests/support/with-pulse as
# well, the drum of the roll must be heard on the private sound server, played
# by the show's waveOut through Wine's PulseAudio driver.
# Usage: show_draw_wine.sh <Windows folder of the zip> [screenshot folder]
#
# Under Wine without a window manager a hot key registered with RegisterHotKey
# arrives only while a window of the show has the X focus, so the script gives
# it the focus first (on Windows the keys are system-wide).
set -euo pipefail
export LC_ALL=C # names are GBK bytes: compare bytes, not characters
# Wine reads Unix file names in its own locale: a UTF-8 one, or the Chinese
# folder cannot be reached (this Windows then runs in English).
wine_locale=C.UTF-8

folder=${1:?usage: show_draw_wine.sh <Windows folder> [screenshot folder]}
shots=${2:-}
deadline_s=60
here=$(cd "$(dirname "$0")" && pwd)
wine=${ZANFOR_WINE:-/usr/lib/wine/wine64}
wineserver=$(dirname "$wine")/wineserver
: "${WINEPREFIX:?set WINEPREFIX to a Wine prefix kept for the tests}"
export WINEDEBUG=-all
unset QT_QPA_PLATFORM # the Windows platform plugin, as on a real machine

source "$here/../e2e/lib.sh"
# Wine's desktop process outlives a program by a few seconds and keeps the
# X display it was started on, with that display's size: end it, so that the
# show meets this X server's screen.
"$wineserver" -k 2>/dev/null || true
timeout 30 "$wineserver" -w 2>/dev/null || true
show="$work/年会 抽奖/zanfor"
mkdir -p "$show"
cp -r "$folder/." "$show/"
list_before=$(wc -l <"$show/抽奖名单.txt")

start_show() {
  (cd "$show" && LC_ALL=$wine_locale exec "$wine" ./zanfor.exe >>"$work/zanfor.log" 2>&1) &
  zanfor=$!
  pids+=("$zanfor")
}

# Wine names a window's class after its executable.
show_window() { xdotool search --onlyvisible --classname '^zanfor.exe$' 2>/dev/null | tail -1; }
has_show_window() { [ -n "$(show_window)" ]; }
focused_on_show() {
  local w
  w=$(show_window)
  [ -n "$w" ] && xdotool windowfocus "$w" 2>/dev/null && [ "$(xdotool getwindowfocus)" = "$w" ]
}

start_show
wait_for "the show window" has_show_window
wait_for "the focus on the show" focused_on_show

# First press: the roll starts (pressed again until the show has its keys).
list_shrunk() { [ "$(wc -l <"$show/抽奖名单.txt")" -lt "$list_before" ]; }
winners="$show/中奖结果.txt"
# The roll is seen on the screen: still while the show waits (once the
# splash is gone), changing every frame while names roll.
screen() { import -window root rgb:- 2>/dev/null | md5sum; }
screen_changes() { local a; a=$(screen); [ "$(screen)" != "$a" ]; }
screen_still() { local a; a=$(screen); sleep 0.5; [ "$(screen)" = "$a" ]; }
wait_for "the show waiting for its first key" screen_still
wait_for "the focus on the show" focused_on_show
xdotool key alt+F2
wait_for "names rolling on the screen" screen_changes
[ -n "$shots" ] && import -window root "$shots/wine-show-rolling.png"
if [ -n "${ZANFOR_PULSE_MONITOR:-}" ]; then
  "$here/../support/sink-rms" --above 0.02 "$deadline_s" >/dev/null 2>&1 ||
    fail "no drum heard while the names roll"
fi
alive "$zanfor" || fail "the show ended after the first Alt+F2"
[ -f "$winners" ] && fail "winners written before the second Alt+F2"

# Second press: the roll stops; the first turn of 鼓励奖 draws 5 winners.
focused_on_show || true
xdotool key alt+F2
five_winners() { [ -f "$winners" ] && [ "$(wc -l <"$winners")" -eq 5 ]; }
wait_for "five winners in 中奖结果.txt" five_winners
[ -n "$shots" ] && import -window root "$shots/wine-show-winners.png"

prize=$(printf '(鼓励奖)' | iconv -f UTF-8 -t GBK)
while IFS= read -r line; do
  [[ "$line" == "$prize"* ]] || fail "not a 鼓励奖 winner line in GBK: $line"
  name=${line#"$prize"}
  grep -qxF "$name"$'\r' "$folder/抽奖名单.txt" || fail "winner not from the list: $name"
  grep -qxF "$name"$'\r' "$show/抽奖名单.txt" && fail "winner still in the list: $name"
done <"$winners"
[ "$(sort -u "$winners" | wc -l)" -eq 5 ] || fail "a winner was drawn twice"
run_log=$(ls "$show"/中奖结果_*.txt 2>/dev/null | head -1)
[ -n "$run_log" ] || fail "no run log"
iconv -f GBK -t UTF-8 "$run_log" >/dev/null || fail "the run log is not GBK"
prize_name=$(printf '鼓励奖' | iconv -f UTF-8 -t GBK)
grep -qF "$prize_name" "$run_log" || fail "the run log does not name the prize in GBK"

# Killed like a power cut, then started again: the show must come back whole.
kill -KILL "$zanfor"
wait "$zanfor" 2>/dev/null || true
timeout 30 "$wineserver" -w 2>/dev/null || true
start_show
wait_for "the show window after the restart" has_show_window
alive "$zanfor" || fail "the show did not start again"
kill -KILL "$zanfor"
wait "$zanfor" 2>/dev/null || true
timeout 30 "$wineserver" -w 2>/dev/null || true

# The folder named on the command line, from elsewhere: its Chinese name must
# arrive whole, whatever the code page of this Windows.
(cd "$work" && LC_ALL=$wine_locale "$wine" "$show/zanfor.exe" --check "$show" >"$work/check.log" 2>&1) ||
  fail "zanfor.exe --check '$show' failed"
heard=${ZANFOR_PULSE_MONITOR:+, the drum heard}
echo "PASS: under Wine in '年会 抽奖', two Alt+F2 drew the first turn in GBK$heard; after a kill the show is whole"
