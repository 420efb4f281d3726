#!/usr/bin/env bash
# A save cut off by SIGKILL, on the built program under a virtual display of its own. A
# page with a second hard link is saved in place; the program stops itself at a named step
# of that rewrite (TAGLOOM_STOP_REWRITE_AT, a seam of the test build) and is killed there.
# The next start finds the page whole (old or new, never a mix), says what it did, and
# leaves nothing in the backup folder.
#   save_cut_off.sh TAGLOOM_PROGRAM
set -euo pipefail
source "$(dirname "$0")/kill_test_support.sh" "$1"

old="$scratch/old.html"
# Large enough that half of it is a real mix of both.
{
  printf '<html>\r\n'
  for i in $(seq 4000); do printf '<p>line %d of the old page</p>\r\n' "$i"; done
  printf '</html>\r\n'
} >"$old"
mixed() { ! cmp -s "$page" "$old" && ! cmp -s "$page" "$scratch/new"; }
stopped() { [[ "$(awk '{print $3}' "/proc/$1/stat" 2>/dev/null)" == T ]]; }

for step in backup record half written; do
  page="$scratch/site/page-$step.html"
  cp "$old" "$page"
  ln -f "$page" "$scratch/site/link-$step.html"
  { printf 'Saved '; cat "$old"; } >"$scratch/new"
  export TAGLOOM_STOP_REWRITE_AT=$step
  start "$page"
  first=$started
  unset TAGLOOM_STOP_REWRITE_AT
  window="$(wait_window "$first" "Tagloom - page-$step.html")"
  xdotool windowfocus --sync "$window"
  xdotool type --delay 30 "Saved "
  keys_handled "$first" "$window"
  xdotool key ctrl+s
  until_true stopped "$first" || fail "$step: the save did not stop at its step"
  if [[ $step == half ]]; then mixed || fail "half: the page is not half written"; fi
  kill -9 "$first"
  until_true ended "$first" || fail "$step: SIGKILL did not end the program"

  start
  second=$started
  expected="old"
  [[ $step == written ]] && expected="new"
  if [[ $step != backup ]]; then
    # Told what was done with the page, before anything else.
    box="$(wait_window "$second" "Tagloom")"
    xdotool windowfocus --sync "$box"
    xdotool key Return
    until_true window_gone "$second" "Tagloom" || fail "$step: the message stayed open"
  fi
  if [[ $expected == old ]]; then
    cmp -s "$page" "$old" || fail "$step: the page is not its old self"
  else
    cmp -s "$page" "$scratch/new" || fail "$step: the page is not the saved text"
  fi
  cmp -s "$page" "$scratch/site/link-$step.html" || fail "$step: the page's names parted"
  backups="$XDG_CACHE_HOME/tagloom/backup"
  empty() { [[ -z "$(ls -A "$backups" 2>/dev/null)" ]]; }
  until_true empty || fail "$step: left in the backup folder: $(ls -A "$backups")"
  kill -9 "$second"
  until_true ended "$second"
  rm -rf "$XDG_STATE_HOME"
done
echo "save_cut_off: every step mended whole"
