#!/usr/bin/env bash
# CTest's emulator for the test programs: runs one entry under Wine on a
# virtual display and in a Wine prefix of its own, so that entries run side
# by side never share input, the foreground, the clipboard, the window list
# or the registry. The prefix is a copy of the one the entry names in
# WINEPREFIX (the prepared one, or a DPI copy), made for this run and removed
# after it; nothing this script started outlives it.
#     run-apart.sh LOADER PROGRAM [ARGUMENT...]
set -uo pipefail

base=${WINEPREFIX:?run-apart.sh: no WINEPREFIX}
base=${base%/}
if [ ! -f "$base/.quorvane-ready" ]; then
    echo "run-apart.sh: $base is not a prepared prefix (scripts/common.sh: prepare_prefix)" >&2
    exit 1
fi

xvfb= program= own= number_file=
finish() {
    if [ -n "$program" ]; then kill "$program" 2>/dev/null; wait "$program" 2>/dev/null; fi
    if [ -n "$own" ]; then
        # Helpers a test left behind, and the prefix's server, end here, not
        # in the next entry's time.
        WINEPREFIX=$own wineserver -k 2>/dev/null
        WINEPREFIX=$own wineserver -w 2>/dev/null
    fi
    if [ -n "$xvfb" ]; then kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null; fi
    [ -n "$number_file" ] && rm -f "$number_file"
    [ -n "$own" ] && rm -rf "$own"
}
trap 'finish; exit 130' INT
trap 'finish; exit 143' TERM
trap 'finish; exit 129' HUP

# Beside the prefix it copies, on the same file system, so the system
# folder's 1.3 GB can be hard links: nothing writes into an existing file
# there. Everything else (the registry, the user's folders, the .ini files)
# is copied, since Wine and the tests rewrite those in place.
folder=$(dirname "$base")/entry-prefixes
mkdir -p "$folder"
own=$(mktemp -d "$folder/$(basename "$base").XXXXXX") || exit 1
shopt -s dotglob nullglob
copied=1
for e in "$base"/*; do
    [ "${e##*/}" = drive_c ] || cp -a "$e" "$own/" || copied=
done
mkdir -p "$own/drive_c"
for e in "$base"/drive_c/*; do
    if [ "${e##*/}" = windows ]; then
        cp -al "$e" "$own/drive_c/" || copied=
        for f in "$e"/*; do
            [ -f "$f" ] && { rm -f "$own/drive_c/windows/${f##*/}"; cp -a "$f" "$own/drive_c/windows/" || copied=; }
        done
    else
        cp -a "$e" "$own/drive_c/" || copied=
    fi
done
shopt -u dotglob nullglob
if [ -z "$copied" ]; then
    echo "run-apart.sh: could not copy $base" >&2
    finish
    exit 1
fi

# The display's number, written by Xvfb once it takes connections.
number_file=$(mktemp)
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$number_file" >/dev/null 2>&1 &
xvfb=$!
number=
for _ in $(seq 600); do
    number=$(head -n 1 "$number_file")
    [ -n "$number" ] && break
    kill -0 "$xvfb" 2>/dev/null || break
    sleep 0.05
done
if [ -z "$number" ]; then
    echo "run-apart.sh: Xvfb did not start" >&2
    finish
    exit 1
fi

DISPLAY=:$number WINEPREFIX=$own "$@" &
program=$!
wait "$program"
code=$?
program=
finish
exit "$code"
