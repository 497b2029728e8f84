#!/usr/bin/env bash
# The Debian package, end to end (run it inside tests/support/with-xvfb):
# built from the build tree with CPack, checked by lintian, unpacked into a
# temporary root, and started there as an operator would from the menu, with
# a home of its own: the show folder ~/抽奖 is made from the samples, a turn
# is drawn, Alt+F4 ends the show, and `zanfor --check` finds the show whole.
# --folder puts a second show in a folder of the operator's choosing.
# Usage: package.sh <build folder> <demo folder>
set -euo pipefail

build=${1:?usage: package.sh <build folder> <demo folder>}
demo=${2:?usage: package.sh <build folder> <demo folder>}
deadline_s=30
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/pkg" >"$work/cpack.log" 2>&1 ||
  fail "cpack did not make the package"
deb=$(ls "$work"/pkg/zanfor_*_amd64.deb)
lintian --fail-on error,warning "$deb" >"$work/lintian.log" 2>&1 || fail "lintian: $(cat "$work/lintian.log")"

root="$work/root"
dpkg-deb -x "$deb" "$root"
for file in usr/bin/zanfor usr/lib/zanfor/zanfor; do
  [ -x "$root/$file" ] || fail "$file is missing or not a program"
done
grep -qx 'Categories=Office;Presentation;' "$root/usr/share/applications/zanfor.desktop" ||
  fail "the menu entry is not in Office / Presentation"
grep -qx 'Icon=zanfor' "$root/usr/share/applications/zanfor.desktop" || fail "the menu entry has no icon"
for size in 16 22 24 32 48 64 128 256; do
  icon="$root/usr/share/icons/hicolor/${size}x$size/apps/zanfor.png"
  identify -format '%wx%h' "$icon" 2>/dev/null | grep -qx "${size}x$size" || fail "no ${size}px icon"
done
cmp -s "$root/usr/share/zanfor/sample/抽奖名单.txt" "$demo/抽奖名单.txt" || fail "the sample list differs"

# From the menu: no options, a home of its own.
home="$work/home"
mkdir -p "$home"
folder="$home/抽奖"
(HOME="$home" exec "$root/usr/bin/zanfor" >"$work/zanfor.log" 2>&1) &
zanfor=$!
pids+=("$zanfor")
wait_for "the show's window" has_show_window
for file in 抽奖名单.txt prize zanvor.ini lottery.ini drum.wav gong.wav; do
  [ -e "$folder/$file" ] || fail "the show folder has no $file: $(ls -A "$folder")"
done
[ ! -e "$root/usr/lib/zanfor/zanvor.ini" ] || fail "the show wrote into the program's folder"

# The hot keys are grabbed before the window shows. The second press stops
# the roll once it is a second old: the first turn's five winners.
winners="$folder/中奖结果.txt"
five_winners() { [ -f "$winners" ] && [ "$(wc -l <"$winners")" -eq 5 ]; }
xdotool key alt+F2
xdotool key alt+F2
wait_for "five winners in 中奖结果.txt" five_winners
xdotool key alt+F4
ended() { ! alive "$zanfor"; }
wait_for "the show to end" ended
wait "$zanfor" || fail "the show ended with status $?"
HOME="$home" "$root/usr/bin/zanfor" --check >"$work/check.log" 2>&1 ||
  fail "the check did not find the show whole: $(cat "$work/check.log")"

# --folder: a second show where the operator wants it.
second="$work/年会 2027"
(HOME="$home" exec "$root/usr/bin/zanfor" --folder "$second" >"$work/second.log" 2>&1) &
pids+=("$!")
wait_for "the second show's window" has_show_window
[ -f "$second/抽奖名单.txt" ] && [ -f "$second/zanvor.ini" ] || fail "the second folder was not made"
echo "PASS: package built, lintian clean, installed into a root of its own, a turn drawn from ~/抽奖"
