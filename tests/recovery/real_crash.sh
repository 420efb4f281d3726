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

for tool in Xvfb xdotool; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIPPED: $tool is not installed (scripts/setup installs it)"
    exit 77
  fi
done

fail() {
  echo "real_crash: $*" >&2
  exit 1
}

scratch="$(mktemp -d /tmp/tagloom-crash.XXXXXX)"
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill -9 "$p" 2>/dev/null || true; done
  rm -rf "$scratch"
}
trap cleanup EXIT

# Waits for a command to succeed: for a state, never for a time; the bound (60 seconds)
# only ends a run that went wrong, on a machine as busy as it may be.
until_true() {
  for _ in $(seq 600); do
    if "$@"; then return 0; fi
    sleep 0.1
  done
  return 1
}

# A copy of the program, so that the settings it keeps beside itself stay in the scratch.
mkdir -p "$scratch/bin" "$scratch/home" "$scratch/site"
cp "$1" "$scratch/bin/tagloom"
export HOME="$scratch/home" XDG_STATE_HOME="$scratch/state" XDG_CONFIG_HOME="$scratch/config"
export XDG_CACHE_HOME="$scratch/cache" QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8
unset WAYLAND_DISPLAY
recovery="$XDG_STATE_HOME/tagloom/recovery"

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$scratch/display" 2>/dev/null &
pids+=($!)
until_true test -s "$scratch/display" || fail "Xvfb did not start"
export DISPLAY=":$(cat "$scratch/display")"

start() {
  "$scratch/bin/tagloom" "$@" 2>>"$scratch/stderr" &
  started=$!
  pids+=("$started")
}
# The id of the visible window of process $1 whose name is $2.
window_named() {
  local id
  for id in $(xdotool search --onlyvisible --pid "$1" 2>/dev/null); do
    if [[ "$(xdotool getwindowname "$id" 2>/dev/null)" == "$2" ]]; then
      echo "$id"
      return 0
    fi
  done
  return 1
}
window_gone() { ! window_named "$1" "$2" >/dev/null; }
wait_window() {
  until_true window_named "$1" "$2" >/dev/null || fail "no window \"$2\" (stderr: $(cat "$scratch/stderr"))"
  window_named "$1" "$2"
}
# Returns once process $1 has handled every key sent to its window $2 so far: the about box
# that F1 opens shows only after them, and Escape closes it again.
keys_handled() {
  xdotool key F1
  local about
  about="$(wait_window "$1" "О программе")"
  xdotool windowfocus --sync "$about"
  xdotool key Escape
  until_true window_gone "$1" "О программе" || fail "the about box stayed open"
  xdotool windowfocus --sync "$2"
}
# True when a recovery copy holds the text $1 (its UTF-16 read as ASCII).
copy_holds() {
  local copy
  for copy in "$recovery"/*.recovery; do
    [[ -f "$copy" ]] && tr -d '\0' <"$copy" | grep -qF "$1" && return 0
  done
  return 1
}
ended() { ! kill -0 "$1" 2>/dev/null; }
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
until_true copy_holds "Edited <html>" || fail "no recovery copy of the change appeared"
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
copy_holds "Edited Again <html>" || fail "SIGTERM left no copy of the change: $(ls -a "$recovery")"

start
third=$started
dialog="$(wait_window "$third" "$offer_title")"
xdotool windowfocus --sync "$dialog"
xdotool key Escape  # Later: the copy stays for the next start
until_true window_gone "$third" "$offer_title" || fail "the offer stayed open after Escape"
kill -TERM "$third"
until_true ended "$third" || fail "SIGTERM did not end the unchanged program"
copy_holds "Edited Again <html>" || fail "Later did not keep the copy"
echo "real_crash: restored byte for byte after SIGKILL; SIGTERM kept the copy"
