#!/usr/bin/env bash
# End-to-end settings sheet of the real executable on a private X server and
# sound server (run it inside tests/support/with-xvfb and with-pulse): Alt+F11
# opens the sheet, a second Alt+F11 opens no other, Alt+F2 twice draws a turn
# behind it, and closing it at once saves the first tab's page only.
# Usage: settings_sheet.sh <zanfor executable> <demo folder> [screenshot.png]
set -euo pipefail
export LC_ALL=C # the settings files are GBK bytes: compare bytes

exe=${1:?usage: settings_sheet.sh <zanfor executable> <demo folder> [screenshot]}
demo=${2:?usage: settings_sheet.sh <zanfor executable> <demo folder> [screenshot]}
screenshot=${3:-}
deadline_s=30
here=$(cd "$(dirname "$0")" && pwd)
support="$here/../support"

source "$here/lib.sh"
make_show "$exe" "$demo"
# A style file without looks: whatever a closing page saves shows up.
printf '[SYSTEM]\r\nMAINTITLE=%s\r\n' "$(printf '年会' | iconv -f UTF-8 -t GBK)" >"$show/zanvor.ini"

# The show runs in a UTF-8 locale, as on an operator's desktop: Qt names its
# windows (the sheet's caption is Chinese) in the locale's encoding.
(cd "$show" && LC_ALL=C.UTF-8 exec ./zanfor >"$work/zanfor.log" 2>&1) &
zanfor=$!
pids+=("$zanfor")

wait_for "the show window" has_show_window

# The sheet's caption is UTF-8: xdotool matches it in a UTF-8 locale.
sheets() { LC_ALL=C.UTF-8 xdotool search --onlyvisible --name '^系统设置$' 2>/dev/null | wc -l; }
one_sheet() { [ "$(sheets)" -eq 1 ]; }
no_sheet() { [ "$(sheets)" -eq 0 ]; }

# The show grabs its keys just after its window appears: press until the
# sheet is there (a press while it is open does nothing anyway).
press_for_sheet() { xdotool key alt+F11; for _ in 1 2 3 4 5 6 7 8 9 10; do one_sheet && return 0; sleep 0.1; done; return 1; }
wait_for "the settings sheet" press_for_sheet
sheet=$(LC_ALL=C.UTF-8 xdotool search --onlyvisible --name '^系统设置$' | head -1)

# A second Alt+F11, then a draw: by the time the drum sounds, the second
# Alt+F11 has been handled, and it opened nothing.
xdotool key alt+F11
xdotool key alt+F2
"$support/sink-rms" --above 0.02 "$deadline_s" >/dev/null 2>&1 ||
  fail "no drum heard after Alt+F2 behind the sheet"
one_sheet || fail "a second Alt+F11 opened another sheet: $(sheets)"

xdotool key alt+F2
winners="$show/中奖结果.txt"
five_winners() { [ -f "$winners" ] && [ "$(wc -l <"$winners")" -eq 5 ]; }
wait_for "five winners drawn behind the sheet" five_winners
one_sheet || fail "the sheet went away during the draw"
alive "$zanfor" || fail "the show ended"

if [ -n "$screenshot" ]; then
  import -window root "$screenshot"
fi

# Close the sheet at once, as the operator would: Escape in the sheet.
focused_on_sheet() { xdotool windowfocus "$sheet" 2>/dev/null; [ "$(xdotool getwindowfocus)" = "$sheet" ]; }
wait_for "the focus on the sheet" focused_on_sheet
xdotool key Escape
wait_for "the sheet to close" no_sheet
saved_first_tab() { grep -q $'^\\[MAINTITLESTYLE\\]\r$' "$show/zanvor.ini"; }
wait_for "the first tab's looks in zanvor.ini" saved_first_tab
grep -q $'^LEFT=160\r$' "$show/zanvor.ini" || fail "the main title's reader default LEFT=160 was not saved"
grep -q 'TITLESTYLE\]\|LISTSTYLE\]' <(grep -v MAINTITLESTYLE "$show/zanvor.ini") &&
  fail "a tab never shown saved its looks: $(cat "$show/zanvor.ini")"
alive "$zanfor" || fail "the show ended with the sheet"

# Closed, Alt+F11 opens it again.
xdotool key alt+F11
wait_for "the sheet again" one_sheet
echo "PASS: Alt+F11 opened one sheet, draws ran behind it, closing saved the first tab only"
