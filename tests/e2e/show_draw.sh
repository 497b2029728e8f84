#!/usr/bin/env bash
# End-to-end draw of the real executable on a private X server and sound
# server (run it inside tests/support/with-xvfb and tests/support/with-pulse):
# a show folder from the demo, Alt+F2 pressed twice with xdotool while another
# window has the focus; the drum must be heard between the presses, and the
# files must hold the first turn of the first prize.
# Usage: show_draw.sh <zanfor executable> <demo folder> [screenshot.png]
set -euo pipefail
export LC_ALL=C # names are GBK bytes: compare bytes, not characters

exe=${1:?usage: show_draw.sh <zanfor executable> <demo folder> [screenshot]}
demo=${2:?usage: show_draw.sh <zanfor executable> <demo folder> [screenshot]}
screenshot=${3:-}
deadline_s=30
here=$(cd "$(dirname "$0")" && pwd)
support="$here/../support"

source "$here/lib.sh"
make_show "$exe" "$demo"
list_before=$(wc -l <"$show/抽奖名单.txt")

(cd "$show" && exec ./zanfor >"$work/zanfor.log" 2>&1) &
zanfor=$!
pids+=("$zanfor")

wait_for "the show window" has_show_window

# Another program takes the focus: the hot keys must reach the show anyway.
xmessage -name other -geometry 300x100+0+0 "another program" &
pids+=("$!")
other_window() { xdotool search --onlyvisible --classname '^other$' 2>/dev/null | head -1; }
has_other_window() { [ -n "$(other_window)" ]; }
wait_for "the other window" has_other_window
other=$(other_window)
focused_on_other() { xdotool windowfocus "$other" 2>/dev/null; [ "$(xdotool getwindowfocus)" = "$other" ]; }
wait_for "the focus on the other window" focused_on_other

# First press: the roll starts and the drum sounds.
xdotool key alt+F2
"$support/sink-rms" --above 0.02 "$deadline_s" >/dev/null 2>&1 ||
  fail "no drum heard after the first Alt+F2"
alive "$zanfor" || fail "the show ended"
[ "$(xdotool getwindowfocus)" = "$other" ] || fail "the show took the focus"

# Second press: the roll stops; the first turn of 鼓励奖 draws 5 winners.
xdotool key alt+F2
winners="$show/中奖结果.txt"
five_winners() { [ -f "$winners" ] && [ "$(wc -l <"$winners")" -eq 5 ]; }
wait_for "five winners in 中奖结果.txt" five_winners
prize_advanced() { grep -q $'^TOTALCOUNT=25\r$' "$show/lottery.ini"; }
wait_for "lottery.ini to advance" prize_advanced

alive "$zanfor" || fail "the show ended"
[ "$(wc -l <"$show/抽奖名单.txt")" -eq $((list_before - 5)) ] ||
  fail "the list did not shrink by 5: $(wc -l <"$show/抽奖名单.txt") of $list_before"
grep -q $'^COUNT=5\r$' "$show/lottery.ini" || fail "COUNT is not 5"
grep -q $'^CURINDEX=5\r$' "$show/lottery.ini" || fail "CURINDEX is not 5"
prize=$(printf '(鼓励奖)' | iconv -f UTF-8 -t GBK)
while IFS= read -r line; do
  [[ "$line" == "$prize"* ]] || fail "not a 鼓励奖 winner line: $line"
  name=${line#"$prize"}
  grep -qxF "$name"$'\r' "$show/抽奖名单.txt" && fail "winner still in the list: $name"
  grep -qxF "$name"$'\r' "$demo/抽奖名单.txt" || fail "winner not from the list: $name"
done <"$winners"
[ "$(sort -u "$winners" | wc -l)" -eq 5 ] || fail "a winner was drawn twice"
ls "$show"/中奖结果_*.txt >/dev/null 2>&1 || fail "no run log"

if [ -n "$screenshot" ]; then
  import -window root "$screenshot"
fi
echo "PASS: two Alt+F2 presses drew the first turn, drum heard"
