#!/usr/bin/env bash
# Installs what is missing, builds the 32- and 64-bit programs and runs every
# test under Wine on a virtual display of its own.
set -euo pipefail
source "$(dirname "$0")/common.sh"

ensure_packages
build_arch i686
build_arch x86_64

echo "== form-file parser under the fuzzer, over its corpus and past crashes"
bash "$ROOT/tests/fuzz/run-fuzz.sh" --regress

start_display

# The entries run side by side, each on a display and in a Wine prefix of its
# own (tests/run-apart.sh). They mostly wait, so one more than the cores.
jobs=${QUORVANE_TEST_JOBS:-$(($(nproc) + 1))}
[ "$jobs" -le 8 ] || jobs=8

ran=0
for arch in i686 x86_64; do
    loader=$(wine_loader "$arch" || true)
    if [ -z "$loader" ]; then
        echo "== $arch: built; this machine cannot run 32-bit Linux programs, so its tests do not run here"
        continue
    fi
    prepare_prefix
    prepare_dpi_prefixes
    echo "== $arch tests"
    # The entries' prefixes a run that was killed left behind.
    rm -rf "$(dirname "$WINEPREFIX")/entry-prefixes"
    (cd "$BUILD/$arch" && WINELOADER=$loader ctest -j "$jobs" --output-on-failure --timeout 600)
    ran=$((ran + 1))
done
[ "$ran" -gt 0 ] || { echo "no architecture could run its tests" >&2; exit 1; }

echo "== release: the archives, the same exes from two builds in two folders, the unpacked program started"
bash "$ROOT/scripts/release-check.sh"
