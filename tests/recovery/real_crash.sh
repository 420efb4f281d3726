#!/usr/bin/env bash
# A real end without a save, on the built program under a virtual display of its own:
#  1. started on a page and changed, it is killed with SIGKILL once its recovery copy holds
#     the change; started again, it offers the copy, "Восстановить" (Enter) restores it and
#     Ctrl+S saves it: the page then holds the edited text byte for byte, in its encoding;
#  2. changed again (at the caret the copy kept) and sent SIGTERM, it writes the copy,
#     ends with status 0, and the next start offers that copy.
# Everything it writes lies in a scratch folder (HOME and the XDG folders point there).
#   real_crash.sh TAGLOOM_PROGRAM
set -euo pipefail

source "$(dirname "$0")/kill_test_support.sh" "$1"

offer_title="Восстановление несохранённой работы"

page="$scratch/site/page.html"
printf '<html>\r\n<p>\xcf\xf0\xe8\xe2\xe5\xf2</p>\r\n</html>\r\n' >"$page"
printf 'Edited <html>\r\n<p>\xcf\xf0\xe8\xe2\xe5\xf2</p>\r\n</html>\r\n' >"$scratch/expected"

# 1. SIGKILL once the copy is there.
start "$page"
first=$started
window="$(wait_window "$first" "Tagloom - page.html")"
xdotool windowfocus --sync "$window"
xdotool type --delay 30 "Edited "
# A copy of an opened page holds what changed beside the page.
until_true copy_holds "Edited " || fail "no recovery copy of the change appeared"
kill -9 "$first"
until_true ended "$first" || fail "SIGKILL did not end the program"

start
second=$started
dialog="$(wait_window "$second" "$offer_title")"
xdotool windowfocus --sync "$dialog"
xdotool key Return
window="$(wait_window "$second" "Tagloom - page.html")"
until_true window_gone "$second" "$offer_title" || fail "the offer stayed open"
xdotool windowfocus --sync "$window"
xdotool key ctrl+s
until_true cmp -s "$page" "$scratch/expected" ||
  fail "the saved page is not the edited text: $(od -c "$page" | head -5)"
no_copy() { ! compgen -G "$recovery/*.recovery" >/dev/null; }
until_true no_copy ||
  fail "the copy stayed after the save: $(ls "$recovery")"

# 2. SIGTERM right after a change: the copy is written at once and kept.
xdotool type --delay 30 "Again "
keys_handled "$second" "$window"
kill -TERM "$second"
until_true ended "$second" || fail "SIGTERM did not end the program"
status=0
wait "$second" || status=$?
((status == 0)) || fail "after SIGTERM the program exited with status $status"
copy_holds "Again " || fail "SIGTERM left no copy of the change: $(ls -a "$recovery")"

start
third=$started
dialog="$(wait_window "$third" "$offer_title")"
xdotool windowfocus --sync "$dialog"
xdotool key Escape  # Later: the copy stays for the next start
until_true window_gone "$third" "$offer_title" || fail "the offer stayed open after Escape"
kill -TERM "$third"
until_true ended "$third" || fail "SIGTERM did not end the unchanged program"
copy_holds "Again " || fail "Later did not keep the copy"
echo "real_crash: restored byte for byte after SIGKILL; SIGTERM kept the copy"
