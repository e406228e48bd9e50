#!/usr/bin/env bash
# Builds the 32- and 64-bit programs and runs the benchmark under Wine on a
# virtual display of its own; prints its table, the watch that acts from a
# window's making to its action and a wizard's page to its click, qvlist
# /watch and /rules at rest (also with a wizard open), then the
# 32-bit exe's size and imports. Arguments go to the benchmark (--runs N,
# --levels a,b,c).
set -euo pipefail
# A prefix of its own: another run's windows in a shared window server would
# count in the figures, and the display's clean-up stops that server.
export QUORVANE_WINEPREFIX=${QUORVANE_WINEPREFIX:-$(cd "$(dirname "$0")/.." && pwd)/build/wineprefix-benchmark}
source "$(dirname "$0")/common.sh"

ensure_packages
build_arch i686
build_arch x86_64
start_display
prepare_prefix

for arch in x86_64 i686; do
    loader=$(wine_loader "$arch" || true)
    if [ -z "$loader" ]; then
        echo "== $arch: built; this machine cannot run 32-bit Linux programs, so it is not measured here"
        continue
    fi
    echo "== $arch"
    # Every query is a round trip to the window server. Spread over two cores
    # it costs ten times as much when the other core is idle as when it is
    # busy, so the figures would follow the machine's load. On one core,
    # server and clients hand over directly: the same every run. The server
    # must start inside the pinning to be pinned.
    wineserver -k 2>/dev/null || true
    (cd "$BUILD/$arch" && WINELOADER=$loader taskset -c 0 "$loader" ./quorvane_benchmark.exe "$@")
    wineserver -k 2>/dev/null || true
    # The watch that acts, from a window's making to its action: pinned as
    # the benchmark is, with a window server of its own.
    (cd "$BUILD/$arch" && WINELOADER=$loader taskset -c 0 "$loader" ./watch_latency.exe)
    wineserver -k 2>/dev/null || true
    bash "$ROOT/scripts/watch-at-rest.sh" "$arch" "$loader"
    wineserver -k 2>/dev/null || true
    bash "$ROOT/scripts/watch-at-rest.sh" "$arch" "$loader" /rules "$ROOT/scripts/rules-at-rest.txt"
    wineserver -k 2>/dev/null || true
    bash "$ROOT/scripts/watch-at-rest.sh" "$arch" "$loader" --wizard /rules "$ROOT/scripts/rules-with-wizard.txt"
done

exe=$BUILD/i686/QuorVane.exe
if [ -f "$exe" ]; then
    size=$(stat -c %s "$exe")
    mapfile -t dlls < <(i686-w64-mingw32-objdump -p "$exe" | sed -n 's/^[[:space:]]*DLL Name: //p')
    # The DLLs Windows always takes from its own folder, as the tests hold them.
    mapfile -t system < <(sed -e 's/#.*//' -e 's/[[:space:]]//g' -e '/^$/d' "$ROOT/cmake/AllowedImports.txt")
    others=()
    for d in "${dlls[@]}"; do
        [[ " ${system[*],,} " == *" ${d,,} "* ]] || others+=("$d")
    done
    echo
    echo "32-bit QuorVane.exe: $size bytes ($((size / 1024)) KB); target <= 300 KB: $([ "$size" -le $((300 * 1024)) ] && echo met || echo MISSED)"
    echo "  imports: ${dlls[*]}"
    echo "  only system DLLs: $([ ${#others[@]} -eq 0 ] && echo "yes (met)" || echo "no, also ${others[*]} (MISSED)")"
fi
