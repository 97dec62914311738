#!/usr/bin/env bash
# Runs `./dev test` while every core is kept busy, as on a loaded CI machine:
# a test that passes only when real work (a file transfer, a worker thread)
# finishes quickly fails here.
#
#   tools/load/test_under_load.sh [--burners N] [-- ./dev test args...]
#
# N busy loops (default: one per core, `nproc`) run at normal priority for
# the whole run and are stopped by their own process ids when it ends,
# however it ends. The exit status is the test run's.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
burners="$(nproc 2>/dev/null || echo 2)"
if [ "${1:-}" = "--burners" ]; then
  burners="${2:?--burners needs a number}"
  shift 2
fi
[ "${1:-}" = "--" ] && shift
case "$burners" in ''|*[!0-9]*) echo "test_under_load: --burners takes a whole number" >&2; exit 2 ;; esac

pids=()
stop_burners() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
}
trap stop_burners EXIT
trap 'exit 130' INT TERM HUP

for _ in $(seq 1 "$burners"); do
  ( while :; do :; done ) &
  pids+=("$!")
done
printf '==> load: %d busy loops running (load average now %s)\n' "$burners" "$(cut -d' ' -f1 /proc/loadavg)" >&2

cd "$ROOT"
status=0
./dev test "$@" || status=$?
printf '==> load: test run ended with status %d under load %s\n' "$status" "$(cut -d' ' -f1 /proc/loadavg)" >&2
exit "$status"
