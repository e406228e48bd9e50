#!/usr/bin/env bash
# qvlist /watch at rest: its share of one core over 30 s, and the window
# server's, with 1,000 extra hidden windows and the default interval. Read
# from /proc, as Wine gives no times of another process. Run by
# benchmark.sh inside its display and prefix:
#   watch-at-rest.sh ARCH LOADER [--wizard] [QVLIST SWITCHES...]   (default: /watch)
# With "/rules FILE", FILE is a Linux path, its rules counted for the line.
# --wizard: the tests' installer (tests/qv_setup.exe) open on its first
# page beside the 1,000 windows.
set -euo pipefail
arch=$1 loader=$2
shift 2
wizard=
if [ "${1:-}" = --wizard ]; then wizard=1; shift; fi
source "$(dirname "$0")/common.sh"
dir=$BUILD/$arch
seconds=30
switches=("$@")
[ ${#switches[@]} -gt 0 ] || switches=(/watch)
label="qvlist ${switches[*]}"
if [ "${switches[0]}" = /rules ]; then
    rules=${switches[1]}
    count=$(grep -cv -e '^[[:space:]]*#' -e '^[[:space:]]*$' "$rules")
    label="qvlist /rules, $count rules matching nothing,"
    [ -z "$wizard" ] || label="qvlist /rules, $count rules, $(grep -c QvWizard "$rules" || true) of them looking inside a wizard,"
    switches[1]=$(windows_path "$rules")
fi

work=$(mktemp -d)
watch_pid= wizard_pid=
finish() {
    [ -n "$watch_pid" ] && kill "$watch_pid" 2>/dev/null || true
    [ -n "$wizard_pid" ] && kill "$wizard_pid" 2>/dev/null || true
    exec 7>&- 2>/dev/null || true  # the flood ends with its input
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap finish EXIT

mkfifo "$work/flood-in"
(cd "$dir" && WINELOADER=$loader "$loader" ./window_flood.exe 1000 7 <"$work/flood-in" >"$work/flood-out") &
exec 7>"$work/flood-in"
for _ in $(seq 300); do grep -q ready "$work/flood-out" 2>/dev/null && break; sleep 1; done
grep -q ready "$work/flood-out" || { echo "window_flood did not get ready" >&2; exit 1; }

if [ -n "$wizard" ]; then
    (cd "$dir" && exec env WINELOADER="$loader" "$loader" tests/qv_setup.exe '/D=C:\qvwizard-at-rest' >/dev/null 2>&1) &
    wizard_pid=$!
    sleep 5  # its first page up
fi
(cd "$dir" && exec env WINELOADER="$loader" "$loader" ./qvlist.exe "${switches[@]}" >"$work/watch-out" 2>&1) &
watch_pid=$!
sleep 8  # start-up, the first look and the first comparisons
if [ "$(cat "/proc/$watch_pid/comm" 2>/dev/null)" != qvlist.exe ]; then
    echo "$label is not running:" >&2
    cat "$work/watch-out" >&2
    exit 1
fi

# The window server of this prefix works in a folder named for the prefix's inode.
inode=$(printf '%x' "$(stat -c %i "$WINEPREFIX")")
server=
for p in /proc/[0-9]*; do
    case "$(cat "$p/comm" 2>/dev/null)" in wineserver*) ;; *) continue ;; esac
    [[ "$(readlink "$p/cwd" 2>/dev/null)" == *-"$inode" ]] && server=${p#/proc/} && break
done
[ -n "$server" ] || { echo "no window server for $WINEPREFIX" >&2; exit 1; }

ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
hz=$(getconf CLK_TCK)
w0=$(ticks "$watch_pid") s0=$(ticks "$server") t0=$(date +%s.%N)
sleep "$seconds"
w1=$(ticks "$watch_pid") s1=$(ticks "$server") t1=$(date +%s.%N)
awk -v w="$((w1 - w0))" -v s="$((s1 - s0))" -v hz="$hz" -v t0="$t0" -v t1="$t1" -v secs="$seconds" -v label="$label" 'BEGIN {
    wall = t1 - t0; qv = 100 * w / hz / wall; ws = 100 * s / hz / wall
    printf "\n%s at rest, 1,000 extra windows, default interval, %d s: %.1f%% of one core, the window server %.1f%% more; target < 5%% together: %s\n", label, secs, qv, ws, (qv + ws < 5 ? "met" : "MISSED")
}'
