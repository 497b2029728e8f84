#!/usr/bin/env bash
# End-to-end absent winner on a private X server and sound server (run it
# inside tests/support/with-xvfb and tests/support/with-pulse): a turn drawn
# with Alt+F2 twice, its second winner marked absent with Alt+F8 twice and
# Alt+F2, the place drawn again and stopped with Alt+F2. Every file must tell
# it: the winners file with the replacement in the absent winner's line, the
# run log with the absence and the replacement, 缺席名单.txt with the absent
# winner, the list without either, lottery.ini as after the turn, and
# `zanfor --check` calling the show whole.
# Usage: absent_redraw.sh <zanfor executable> <demo folder> [screenshot.png]
set -euo pipefail
export LC_ALL=C # names are GBK bytes: compare bytes, not characters

exe=${1:?usage: absent_redraw.sh <zanfor executable> <demo folder> [screenshot]}
demo=${2:?usage: absent_redraw.sh <zanfor executable> <demo folder> [screenshot]}
screenshot=${3:-}
deadline_s=30
here=$(cd "$(dirname "$0")" && pwd)
support="$here/../support"

source "$here/lib.sh"
make_show "$exe" "$demo"
list_before=$(wc -l <"$show/抽奖名单.txt")

(cd "$show" && exec env LC_ALL=C.UTF-8 ./zanfor >"$work/zanfor.log" 2>&1) &
zanfor=$!
pids+=("$zanfor")

wait_for "the show window" has_show_window

# The first turn of 鼓励奖: five winners.
xdotool key alt+F2
"$support/sink-rms" --above 0.02 "$deadline_s" >/dev/null 2>&1 ||
  fail "no drum heard after the first Alt+F2"
xdotool key alt+F2
winners="$show/中奖结果.txt"
five_winners() { [ -f "$winners" ] && [ "$(wc -l <"$winners")" -eq 5 ]; }
wait_for "five winners in 中奖结果.txt" five_winners
prize_advanced() { grep -q $'^TOTALCOUNT=25\r$' "$show/lottery.ini"; }
wait_for "lottery.ini to advance" prize_advanced
no_journal() { [ ! -e "$show/.zanfor-turn.journal" ]; }
wait_for "the turn's journal to go" no_journal
cp "$winners" "$work/winners-before"
cp "$show/lottery.ini" "$work/lottery-before"
absent=$(sed -n 2p "$winners")
prize=$(printf '(鼓励奖)' | iconv -f UTF-8 -t GBK)
absent_name=${absent#"$prize"}

# Alt+F8 twice highlights the second row, Alt+F2 confirms: a replacement rolls.
xdotool key alt+F8
xdotool key alt+F8
xdotool key alt+F2
"$support/sink-rms" --above 0.02 "$deadline_s" >/dev/null 2>&1 ||
  fail "no drum heard for the replacement"
xdotool key alt+F2
absent_list="$show/缺席名单.txt"
absent_listed() { [ -f "$absent_list" ] && no_journal; }
wait_for "缺席名单.txt" absent_listed
alive "$zanfor" || fail "the show ended"

[ "$(cat "$absent_list")" = "$absent_name" ] ||
  fail "缺席名单.txt does not hold just the absent winner: $(cat "$absent_list" | iconv -f GBK -t UTF-8)"
[ "$(wc -l <"$winners")" -eq 5 ] || fail "the winners file does not hold five lines"
replacement_line=$(sed -n 2p "$winners")
[[ "$replacement_line" == "$prize"* ]] || fail "line 2 is not a 鼓励奖 line"
replacement=${replacement_line#"$prize"}
[ "$replacement" != "$absent_name" ] || fail "the absent winner is still recorded"
for n in 1 3 4 5; do
  [ "$(sed -n ${n}p "$winners")" = "$(sed -n ${n}p "$work/winners-before")" ] ||
    fail "winner line $n changed"
done
grep -qxF "$replacement"$'\r' "$demo/抽奖名单.txt" || fail "the replacement is not from the list"
grep -qxF "$replacement"$'\r' "$show/抽奖名单.txt" && fail "the replacement is still listed"
grep -qxF "$absent_name"$'\r' "$show/抽奖名单.txt" && fail "the absent winner went back into the draw"
[ "$(wc -l <"$show/抽奖名单.txt")" -eq $((list_before - 6)) ] ||
  fail "the list did not shrink by 6: $(wc -l <"$show/抽奖名单.txt") of $list_before"
cmp -s "$show/lottery.ini" "$work/lottery-before" || fail "lottery.ini moved"

log=$(ls "$show"/中奖结果_*.txt)
[ "$(wc -l <"$log")" -eq 7 ] || fail "the run log does not hold 7 lines"
absence=$(printf '鼓励奖第2名缺席:' | iconv -f UTF-8 -t GBK)
redrawn=$(printf '补抽鼓励奖第2个是:' | iconv -f UTF-8 -t GBK)
sed -n 6p "$log" | grep -qF "$absence$absent_name" || fail "no absence in the run log"
sed -n 7p "$log" | grep -qF "$redrawn$replacement" || fail "no replacement in the run log"

# The replacement stands in the absent winner's row, noted beside it.
if [ -n "$screenshot" ]; then
  import -window root "$screenshot"
fi

(cd "$show" && env -u DISPLAY QT_QPA_PLATFORM= ./zanfor --check >"$work/check.log" 2>&1) ||
  fail "zanfor --check does not call the show whole"
echo "PASS: second winner marked absent with Alt+F8, place drawn again, every file whole"
