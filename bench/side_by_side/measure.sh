#!/bin/bash
# Side-by-side figures against another editor, by hand (not run by the tests): under an X
# display with a window manager (Xvfb and openbox do), starts the editor NAME (tagloom or
# kwrite) on FILE, prints the CPU its open took until idle, then for each key spec the CPU
# it cost until idle. A key spec is xdotool key names, "type:TEXT", or "rep:N:KEYS" (the
# keys N times, 60 ms apart; divide by the count). Clock ticks are 10 ms: repeat short keys.
#   bench/side_by_side/measure.sh tagloom page.html ctrl+Home Right "rep:20:z BackSpace"
# TAGLOOM is the program to run (a Release build's, with colouring switched on in the
# Settings.ini beside it); pages.py writes the benchmark's pages as files. KWrite as
# measured: ~/.config/katepartrc with, under [KTextEditor Document], "Line Length
# Limit=100000000" (else it breaks long lines and opens read-only) and "On-The-Fly
# Spellcheck=false", and under [KTextEditor View] "Scroll Bar MiniMap=false".
set -u
name=$1; file=$2; shift 2
here=$(dirname "$0")
case $name in
  # A state folder of its own: no recovery offer from an earlier run takes the keys.
  tagloom) export XDG_STATE_HOME=$(mktemp -d); cmd=("${TAGLOOM:-build-rel/tagloom}" "$file");;
  kwrite) cmd=(kwrite "$file");;
esac
"${cmd[@]}" >/tmp/sbs-$name.log 2>&1 &
pid=$!
xdotool search --sync --onlyvisible --pid $pid >/dev/null 2>&1
open=$($here/cpu_until_idle.sh $pid)
echo "$name open: $open ms"
win=$(xdotool search --onlyvisible --pid $pid | tail -1)
xdotool windowactivate --sync $win 2>/dev/null
before=$($here/cpu_until_idle.sh $pid)
for k in "$@"; do
  if [[ $k == type:* ]]; then xdotool type --delay 0 "${k#type:}";
  elif [[ $k == rep:* ]]; then  # rep:N:keys... : the keys N times, 60 ms apart
    n=$(cut -d: -f2 <<<"$k"); keys=$(cut -d: -f3- <<<"$k"); seq=()
    for ((i=0;i<n;i++)); do seq+=($keys); done
    xdotool key --delay 60 "${seq[@]}"
  else xdotool key $k; fi
  after=$($here/cpu_until_idle.sh $pid)
  echo "$name $k: $((after - before)) ms"
  before=$after
done
kill -9 $pid
