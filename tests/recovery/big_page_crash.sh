#!/usr/bin/env bash
# The first seconds on a big page: the built program, on a 50 MB page, gets a key as soon
# as its window shows and is killed with SIGKILL once its recovery copy holds that key. The
# copy holds what changed, not the page (a few kilobytes, where a copy of the whole text
# would be 100 MB and take seconds); the next start offers it, "Восстановить" restores the
# exact text and Ctrl+S saves it: the page is then the old one with the key in front.
#   big_page_crash.sh TAGLOOM_PROGRAM
set -euo pipefail
source "$(dirname "$0")/kill_test_support.sh" "$1"
# A 50 MB page on a machine whose cores are busy: states may take minutes to come.
wait_limit=1800

page="$scratch/site/page.html"
yes "$(printf '<tr><td>\xf1\xf2\xf0\xee\xea\xe0 \xf2\xe0\xe1\xeb\xe8\xf6\xfb</td></tr>\r')" |
  head -c 50000000 >"$page" || true  # yes ends by SIGPIPE
printf '\r\n' >>"$page"
{ printf 'Marker '; cat "$page"; } >"$scratch/expected"

start "$page"
first=$started
window="$(wait_window "$first" "Tagloom - page.html")"
xdotool windowfocus --sync "$window"
xdotool type --delay 30 "Marker "
until_true copy_holds "Marker " || fail "no recovery copy of the key appeared"
kill -9 "$first"
until_true ended "$first" || fail "SIGKILL did not end the program"
for copy in "$recovery"/*.recovery; do
  size=$(stat -c %s "$copy")
  ((size < 1000000)) || fail "the copy holds the page, not what changed: $size bytes"
done

start
second=$started
dialog="$(wait_window "$second" "Восстановление несохранённой работы")"
xdotool windowfocus --sync "$dialog"
xdotool key Return
until_true window_gone "$second" "Восстановление несохранённой работы" ||
  fail "the offer stayed open"
window="$(wait_window "$second" "Tagloom - page.html")"
xdotool windowfocus --sync "$window"
keys_handled "$second" "$window"
xdotool key ctrl+s
until_true cmp -s "$page" "$scratch/expected" || fail "the saved page is not the restored text"
echo "big_page_crash: the first key on a 50 MB page survived SIGKILL in a small copy"
