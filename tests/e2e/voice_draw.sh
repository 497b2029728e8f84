#!/usr/bin/env bash
# End-to-end voice commands of the real executable on a private X server and
# sound server (run it inside tests/support/with-xvfb and with-pulse), whose
# microphone is a pipe source fed by this script: Alt+F9, a synthetic "开始",
# Alt+F10 start the draw after "好的", the quiet request and 5 s; then Alt+F9,
# "停", Alt+F10 stop it, and the winners are recorded.
# Every announcement writes one WAV_SUCCESS line to the show's standard
# output: the script follows the show's steps by counting them.
# Usage: voice_draw.sh <zanfor executable> <demo folder> <command_templates tool> [screenshot.png]
set -euo pipefail
export LC_ALL=C

exe=${1:?usage: voice_draw.sh <zanfor> <demo folder> <command_templates>}
demo=${2:?usage: voice_draw.sh <zanfor> <demo folder> <command_templates>}
speaker=${3:?usage: voice_draw.sh <zanfor> <demo folder> <command_templates>}
screenshot=${4:-}
deadline_s=40
here=$(cd "$(dirname "$0")" && pwd)
support="$here/../support"

source "$here/lib.sh"
make_show "$exe" "$demo"

# The host's words, by a speaker the shipped examples never heard.
"$speaker" say "开始" "$work/start.pcm" m2 160 45
"$speaker" say "停" "$work/stop.pcm" m2 160 45

# The microphone: a pipe source, kept fed with silence; a word dropped into
# $work/say is fed once, at once.
fifo="$work/mic.fifo"
module=$(pactl load-module module-pipe-source source_name=zmic file="$fifo" format=s16le \
  rate=16000 channels=1)
pactl set-default-source zmic
(
  exec 3>"$fifo"
  while true; do
    if [ -f "$work/say" ]; then
      cat "$work/say" >&3
      rm -f "$work/say"
    fi
    head -c 3200 /dev/zero >&3 # 100 ms
    sleep 0.1
  done
) &
pids+=("$!")
trap 'pactl unload-module "$module" 2>/dev/null || true; cleanup' EXIT

(cd "$show" && exec ./zanfor >"$work/zanfor.log" 2>&1) &
zanfor=$!
pids+=("$zanfor")
wait_for "the show window" has_show_window

spoken() { grep -c 'WAV_SUCCESS' "$work/zanfor.log" || true; }
spoken_at_least() { [ "$(spoken)" -ge "$1" ]; }
recorded() { stat -c %s "$show/record.pcm" 2>/dev/null || echo 0; }
recorded_beyond() { [ "$(recorded)" -ge "$1" ]; }

# Says a word once the show's own "开始说话吧,我在听着呢" has ended (the show
# does not listen to itself) and half a second more has been captured, then
# waits until a second more has been captured.
say_word() {
  local pcm=$1 before
  "$support/sink-rms" --above 0.02 "$deadline_s" >/dev/null 2>&1 || fail "the show did not speak"
  "$support/sink-rms" --below 0.001 "$deadline_s" >/dev/null 2>&1 || fail "the show never fell silent"
  before=$(recorded)
  wait_for "half a second of listening" recorded_beyond $((before + 16000))
  before=$(recorded)
  cp "$pcm" "$work/say"
  wait_for "the word to be captured" recorded_beyond $((before + 32000 + $(stat -c %s "$pcm")))
}

listen_to() {
  local pcm=$1 before
  before=$(spoken)
  press_until alt+F9 "开始说话吧,我在听着呢" spoken_at_least $((before + 1))
  wait_for "listening" test -f "$show/record.pcm"
  say_word "$pcm"
  xdotool key alt+F10
}

# 开始: 我知道了, 好的, the quiet request, 5 s, then the draw starts announcing its prize.
listen_to "$work/start.pcm"
wait_for "我知道了, 好的 and the quiet request" spoken_at_least 4
quiet_at=$SECONDS
wait_for "the draw to start" spoken_at_least 5
waited=$((SECONDS - quiet_at))
[ "$waited" -ge 4 ] || fail "the draw started ${waited}s after the quiet request, not after 5 s"
[ ! -s "$show/中奖结果.txt" ] || fail "winners were drawn by 开始"
[ -z "$screenshot" ] || import -window root "$screenshot"
alive "$zanfor" || fail "the show ended"

# 停 (Alt+F9 waits for the end of the pause after the prize's announcement):
# 我知道了, 是, then the roll stops and its winners are recorded.
listen_to "$work/stop.pcm"
winners="$show/中奖结果.txt"
five_winners() { [ -f "$winners" ] && [ "$(wc -l <"$winners")" -eq 5 ]; }
wait_for "five winners in 中奖结果.txt" five_winners
alive "$zanfor" || fail "the show ended"
prize=$(printf '(鼓励奖)' | iconv -f UTF-8 -t GBK)
while IFS= read -r line; do
  [[ "$line" == "$prize"* ]] || fail "not a 鼓励奖 winner line: $line"
done <"$winners"
echo "PASS: 开始 started the draw after the quiet request and 5 s, 停 stopped it, 5 winners"
