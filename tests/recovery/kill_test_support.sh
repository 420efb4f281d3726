# What the kill tests share: a scratch folder holding everything they write (HOME and the
# XDG folders point there), a virtual display of their own, a copy of the program, and
# waits for states (a window shown, a file written, a process gone), never for times.
#   source kill_test_support.sh TAGLOOM_PROGRAM
for tool in Xvfb xdotool; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIPPED: $tool is not installed (scripts/setup installs it)"
    exit 77
  fi
done

fail() {
  echo "$(basename "$0" .sh): $*" >&2
  exit 1
}

scratch="$(mktemp -d /tmp/tagloom-crash.XXXXXX)"
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill -9 "$p" 2>/dev/null || true; done
  rm -rf "$scratch"
}
trap cleanup EXIT

# Waits for the state a command tests: the command is asked again every tenth of a second
# until it succeeds. $wait_limit polls (1200, two minutes, unless set) only bound a wait for
# a state that never comes, so a busy machine slows the test down without failing it.
until_true() {
  for _ in $(seq "${wait_limit:-1200}"); do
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
