# Shared by the end-to-end scripts: a work folder removed at exit, processes
# killed at exit, failing with the logs shown, and waiting on a condition
# with a deadline. Source it after setting deadline_s.

work=$(mktemp -d /tmp/zanfor-e2e.XXXXXX)
# The show allows one copy of itself per runtime folder: each test has its
# own, so tests running side by side never meet "APP is running".
export XDG_RUNTIME_DIR="$work/xdg-runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
pids=()
cleanup() {
  for pid in "${pids[@]}"; do
    kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  for log in "$work"/*.log; do
    [ -f "$log" ] && { echo "--- $log" >&2; cat "$log" >&2; }
  done
  exit 1
}

# wait_for <what> <command...>: polls the command until it succeeds or the
# deadline passes.
wait_for() {
  local what=$1
  shift
  local end=$((SECONDS + deadline_s))
  until "$@"; do
    [ $SECONDS -lt $end ] || fail "timed out after ${deadline_s}s waiting for $what"
    sleep 0.1
  done
}

# press_until <key> <what> <command...>: presses the key, and again every 3 s,
# until the command succeeds or the deadline passes. For a first key, which
# may come before the show has grabbed its hot keys.
press_until() {
  local key=$1 what=$2
  shift 2
  local end=$((SECONDS + deadline_s))
  until "$@"; do
    [ $SECONDS -lt $end ] || fail "timed out after ${deadline_s}s waiting for $what"
    xdotool key "$key"
    for _ in $(seq 30); do "$@" && return 0; sleep 0.1; done
  done
}

alive() { kill -0 "$1" 2>/dev/null; }

# make_show <exe> <demo folder>: a show folder in $work/show (set as $show)
# with the executable, the demo's list, prize pictures and sounds.
make_show() {
  show="$work/show"
  mkdir -p "$show"
  cp "$1" "$show/zanfor"
  cp -r "$2/prize" "$2/drum.wav" "$2/gong.wav" "$2/抽奖名单.txt" "$show/"
}

# The show's main window, found by its title.
show_window() { xdotool search --onlyvisible --name '^Zanfor$' 2>/dev/null | head -1; }
has_show_window() { [ -n "$(show_window)" ]; }

