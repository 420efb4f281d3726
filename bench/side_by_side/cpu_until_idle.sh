#!/bin/bash
# cpu_until_idle PID: waits until the process has used at most one clock tick in the last
# second (a blinking caret's share), prints its total CPU in ms.
pid=$1
hz=$(getconf CLK_TCK)
samples=()
while :; do
  t=$(awk '{print $14+$15}' /proc/$pid/stat 2>/dev/null) || exit 1
  samples+=($t)
  n=${#samples[@]}
  if [ $n -ge 11 ] && [ $((t - ${samples[n-11]})) -le 1 ]; then break; fi
  sleep 0.1
done
echo $(( t * 1000 / hz ))
