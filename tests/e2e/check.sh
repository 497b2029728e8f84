#!/usr/bin/env bash
# End-to-end `zanfor --check`, without a display:
#   1. before any start there is no kept list: exit 1, and no window is needed;
#   2. a start keeps the list and its SHA-256; the untouched show is whole;
#   3. a winner recorded as the show records it (winners file, run log, gone
#      from the list) keeps the show whole;
#   4. a stranger added to the list by hand, and the same winner recorded
#      twice, give exit 1 and name what is wrong;
#   5. a folder given on the command line is checked instead;
#   6. a list saved as UTF-8 with blank lines, the winners in a folder of their
#      own: the start keeps the participants as the draw reads them (GBK, one
#      a line), winners recorded where the draw writes them keep the show
#      whole, and a prize changed by hand in the winners file is named.
# Usage: check.sh <path of the zanfor executable> <demo folder>
set -euo pipefail
export LC_ALL=C # names are GBK bytes

exe=${1:?usage: check.sh <zanfor executable> <demo folder>}
demo=${2:?usage: check.sh <zanfor executable> <demo folder>}
deadline_s=30

source "$(dirname "$0")/lib.sh"
show="$work/show"
runtime="$work/runtime"
mkdir -m 700 "$show" "$runtime"
cp "$exe" "$show/zanfor"
cp "$demo/抽奖名单.txt" "$show/"
gbk() { printf '%s' "$1" | iconv -f UTF-8 -t GBK; }

check() { # check <expected status> <log name> [folder]: runs --check with no display
  local status=0
  (cd "$show" && env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM= ./zanfor --check ${3:+"$3"} \
    >"$work/$2.log" 2>&1) || status=$?
  [ "$status" = "$1" ] || fail "--check ($2) exited with $status, not $1"
}
said() { grep -qF "$2" "$work/$1.log" || fail "--check ($1) did not say: $2"; }

# 1. Nothing kept yet.
check 1 before-start
said before-start "没有找到本场开始时保存的名单"
[ ! -f "$show/zanvor.ini" ] || fail "--check wrote zanvor.ini"

# 2. A start keeps the list as it stands.
(cd "$show" && exec env QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$runtime" ./zanfor \
  >"$work/show.log" 2>&1) &
started=$!
pids+=("$started")
kept() { [ -f "$show/zanfor-start.ini" ] && [ -f "$show/zanfor-start-list.txt" ]; }
wait_for "the list kept at the start" kept
kill -KILL "$started"
wait "$started" 2>/dev/null || true
cmp -s "$show/zanfor-start-list.txt" "$demo/抽奖名单.txt" || fail "the kept list differs"
sha=$(sha256sum <"$show/zanfor-start-list.txt" | cut -d' ' -f1)
grep -q "^SHA256=$sha"$'\r$' "$show/zanfor-start.ini" || fail "zanfor-start.ini lacks SHA256=$sha"
started_at=$(sed -n 's/^STARTED=\([0-9]*\)\r$/\1/p' "$show/zanfor-start.ini")
[ ${#started_at} = 14 ] || fail "no start time in zanfor-start.ini"
check 0 untouched
n=$(wc -l <"$demo/抽奖名单.txt")
said untouched "抽奖记录完整：开始时名单 $n 人，中奖 0 人，名单中还有 $n 人。"

# 3. One extra-draw winner, recorded as the show records one.
winner=$(head -1 "$show/抽奖名单.txt" | tr -d '\r')
sed -i 1d "$show/抽奖名单.txt"
printf '%s%s\n' "$(gbk '(追加奖)')" "$winner" >"$show/中奖结果.txt"
printf '0: 2030-01-01 20:00:00 %s%s\r\n' "$(gbk '加抽第1个是:')" "$winner" \
  >"$show/中奖结果_${started_at}.txt"
check 0 one-winner
said one-winner "中奖 1 人，名单中还有 $((n - 1)) 人。"

# 4. A hand edit and a winner recorded twice.
printf '%s\r\n' "$(gbk 陌生人)" >>"$show/抽奖名单.txt"
printf '%s%s\n' "$(gbk '(追加奖)')" "$winner" >>"$show/中奖结果.txt"
check 1 tampered
said tampered "抽奖记录不完整，发现 3 处不符："
said tampered "名单中有开始时没有的名字：“陌生人”。"
said tampered "在中奖结果文件中记录 2 次，在运行记录中记录 1 次。"
said tampered "中奖 2 次，开始时名单中只有 1 个。"

# 5. Another folder, named on the command line.
other="$work/other"
mkdir "$other"
cp "$show"/zanfor-start* "$demo/抽奖名单.txt" "$other/"
check 0 other-folder "$other"

# 6. A list as today's editors save it, the winners in results/.
show="$work/utf8"
mkdir -p "$show/results"
cp "$exe" "$show/zanfor"
gbk $'[SYSTEM]\r\nWINNERFILE=results/中奖结果\r\n' >"$show/zanvor.ini"
head -n 12 "$demo/抽奖名单.txt" >"$work/participants.txt" # GBK, CR LF: as the draw writes them
{
  printf '\xef\xbb\xbf'
  iconv -f GBK -t UTF-8 "$work/participants.txt" | tr -d '\r' |
    awk 'NR == 4 { print "" } NR == 8 { print " \t"; print "　" } { print }'
  printf '\n' # an empty last line
} >"$show/抽奖名单.txt"
(cd "$show" && exec env QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$runtime" ./zanfor \
  >"$work/show-utf8.log" 2>&1) &
started=$!
pids+=("$started")
wait_for "the UTF-8 list kept at the start" kept
kill -KILL "$started"
wait "$started" 2>/dev/null || true
cmp -s "$show/zanfor-start-list.txt" "$work/participants.txt" ||
  fail "the kept list is not the participants in GBK: $(od -c "$show/zanfor-start-list.txt" | head)"
sha=$(sha256sum <"$show/zanfor-start-list.txt" | cut -d' ' -f1)
grep -q "^SHA256=$sha"$'\r$' "$show/zanfor-start.ini" || fail "zanfor-start.ini lacks SHA256=$sha"
started_at=$(sed -n 's/^STARTED=\([0-9]*\)\r$/\1/p' "$show/zanfor-start.ini")
check 0 utf8-untouched
said utf8-untouched "抽奖记录完整：开始时名单 12 人，中奖 0 人，名单中还有 12 人。"

# Two winners of the first prize, recorded where the draw records them; the
# list written back in GBK without them.
first=$(sed -n 1p "$work/participants.txt" | tr -d '\r')
second=$(sed -n 2p "$work/participants.txt" | tr -d '\r')
prize=$(gbk 鼓励奖)
printf '(%s)%s\n(%s)%s\n' "$prize" "$first" "$prize" "$second" >"$show/results/中奖结果.txt"
printf '0: 2030-01-01 20:00:00 %s%s\r\n1: 2030-01-01 20:00:00 %s%s\r\n' \
  "$prize$(gbk 第1个是:)" "$first" "$prize$(gbk 第2个是:)" "$second" \
  >"$show/results/中奖结果_${started_at}.txt"
sed -n '3,$p' "$work/participants.txt" >"$show/抽奖名单.txt"
sed -i '0,/^CURINDEX=0/s//CURINDEX=2/' "$show/lottery.ini"
check 0 utf8-drawn
said utf8-drawn "抽奖记录完整：开始时名单 12 人，中奖 2 人，名单中还有 10 人。"

# The first winner's prize changed by hand.
printf '(%s)%s\n(%s)%s\n' "$(gbk 特等奖)" "$first" "$prize" "$second" >"$show/results/中奖结果.txt"
check 1 utf8-prize-edited
said utf8-prize-edited "抽奖记录不完整，发现 1 处不符："
said utf8-prize-edited "“$(printf '%s' "$first" | iconv -f GBK -t UTF-8)” 的奖项在中奖结果文件中为 “特等奖”，在运行记录中为 “鼓励奖”。"

echo "PASS: --check finds a whole show whole and names each difference"
