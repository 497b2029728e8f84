#!/usr/bin/env bash
# End-to-end start-up of the real executable, without a display:
#   1. alone in an empty folder, it writes both settings files byte for byte
#      and both sounds (the demo's), and says where the participant list goes;
#   2. a second copy says "APP is running" and changes no file;
#   3. after the first copy is killed outright, a new copy starts normally.
# Usage: startup.sh <path of the zanfor executable> <demo folder>
set -euo pipefail

exe=${1:?usage: startup.sh <zanfor executable> <demo folder>}
demo=${2:?usage: startup.sh <zanfor executable> <demo folder>}
deadline_s=30

# sha256 of the two templates, computed once from their text (GBK, CR LF).
style_sha=e6d0e9a0de524d18c6b666660dfa71c5fed60de482f58508bd2a1f424dca26f9
prize_sha=00f895240669a325b030b9ef86405c0c991bb1cfcbbb95fa9581629d58a598f3

source "$(dirname "$0")/lib.sh"
show="$work/show"
runtime="$work/runtime"
mkdir -m 700 "$show" "$runtime"

start_show() { # start_show <log name>: starts a copy in the background, pid in $started
  (cd "$show" && exec env QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$runtime" ./zanfor \
    >"$work/$1.log" 2>&1) &
  started=$!
  pids+=("$started")
}

files_exist() { [ -f "$show/zanvor.ini" ] && [ -f "$show/lottery.ini" ]; }
told_where_the_list_goes() { grep -q "名单放在这个文件夹：$show" "$work/$1.log"; }
# Read from /proc/locks, so that looking never takes the lock itself.
lock_held_by() {
  [ -f "$runtime/zanfor.lock" ] || return 1
  local inode
  inode=$(stat -c %i "$runtime/zanfor.lock")
  grep -qE "^[0-9]+: FLOCK +ADVISORY +WRITE +$1 +[0-9a-f]+:[0-9a-f]+:$inode " /proc/locks
}
said_running() { grep -q "APP is running" "$work/$1.log"; }
checksums() { (cd "$show" && find . -type f -print0 | sort -z | xargs -0 sha256sum); }

cp "$exe" "$show/zanfor"

# 1. First start in an empty folder.
start_show first
first=$started
wait_for "zanvor.ini and lottery.ini" files_exist
wait_for "the first copy to hold the lock" lock_held_by "$first"
alive "$first" || fail "the first copy ended"
[ "$(sha256sum <"$show/zanvor.ini" | cut -d' ' -f1)" = "$style_sha" ] ||
  fail "zanvor.ini is not the style template: $(od -c "$show/zanvor.ini" | head -5)"
[ "$(sha256sum <"$show/lottery.ini" | cut -d' ' -f1)" = "$prize_sha" ] ||
  fail "lottery.ini is not the prize template"
[ "$(stat -c %s "$show/zanvor.ini")" = 420 ] || fail "zanvor.ini is not 420 bytes"
[ "$(stat -c %s "$show/lottery.ini")" = 450 ] || fail "lottery.ini is not 450 bytes"
for sound in drum.wav gong.wav; do
  cmp -s "$show/$sound" "$demo/$sound" || fail "$sound is not the program's own copy"
done
# Only the list is missing: one message says so, where it goes and how to make one.
wait_for "the message about the list" told_where_the_list_goes first
grep -q "导入抽奖名单" "$work/first.log" || fail "the message does not tell how to import a list"
grep -q "声音文件\|drum.wav\|gong.wav" "$work/first.log" && fail "a sound was told missing"
before=$(checksums)
[ "$(ls -A "$show" | wc -l)" = 5 ] || fail "unexpected files: $(ls -A "$show")"

# 2. A second copy while the first runs.
start_show second
second=$started
wait_for "the second copy to say APP is running" said_running second
kill -KILL "$second"
wait "$second" 2>/dev/null || true
[ "$(checksums)" = "$before" ] || fail "the second copy changed files"
alive "$first" || fail "the first copy ended while the second was refused"

# 3. The first copy is killed outright; the next one starts normally.
kill -KILL "$first"
wait "$first" 2>/dev/null || true
start_show third
third=$started
wait_for "the new copy to take the lock" lock_held_by "$third"
alive "$third" || fail "the new copy ended"
said_running third && fail "the new copy said APP is running"
[ "$(checksums)" = "$before" ] || fail "a normal start of a running show changed files"

echo "PASS: start-up, second copy refused, restart after a crash"
