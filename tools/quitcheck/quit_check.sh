#!/usr/bin/env bash
# A game told to stop (SIGTERM from a desktop logging out, Ctrl+C) ends like
# one whose window was closed: no question, status 0, the save on disk.
#   quit_check.sh HOSPITAL
set -euo pipefail
game=$1
tmp=$(mktemp -d)
pid=
trap '[[ -n $pid ]] && kill -KILL "$pid" 2>/dev/null; rm -rf "$tmp"' EXIT
"$game" --headless --data-dir "$tmp/data" --seed 3 >"$tmp/run.log" 2>&1 &
pid=$!
log=$tmp/data/hospital.log
# the hospital is up once its navigation mesh is built
for _ in $(seq 200); do
  grep -q "navigation: mesh" "$log" 2>/dev/null && break
  sleep 0.1
done
grep -q "navigation: mesh" "$log" || { echo "quit_check: the game did not come up" >&2; cat "$tmp/run.log" >&2; exit 1; }
sleep 1
kill -TERM "$pid"
status=0
wait "$pid" || status=$?
pid=
(( status == 0 )) || { echo "quit_check: SIGTERM ended the game with status $status" >&2; tail -5 "$log" >&2; exit 1; }
grep -q "stopping on signal 15" "$log" || { echo "quit_check: the loop did not see the signal" >&2; exit 1; }
grep -q "stopped after" "$log" || { echo "quit_check: the game did not shut down in order" >&2; exit 1; }
[[ -s $tmp/data/prefs/kdata.pref ]] || { echo "quit_check: no save on disk after quitting" >&2; ls -la "$tmp/data/prefs" >&2; exit 1; }
echo "quit_check: stopped on SIGTERM with status 0, save on disk ($(stat -c %s "$tmp/data/prefs/kdata.pref") bytes)"
