#!/usr/bin/env bash
# CTest's emulator for the test programs: runs one entry under Wine on a
# virtual display and in a Wine prefix of its own, so that entries run side
# by side never share input, the foreground, the clipboard, the window list
# or the registry. The prefix is a copy of the one the entry names in
# WINEPREFIX (the prepared one, or a DPI copy), made for this run and removed
# after it; nothing this script started outlives it.
#     run-apart.sh LOADER PROGRAM [ARGUMENT...]
# All in functions, read whole before anything runs: bash reads a script as
# it goes, and a checkout during a run must not change what a running copy
# does next.
set -uo pipefail

xvfb= program= own= number_file=

# The Windows programs of the entry's prefix still running, Wine's own aside.
left_running() {
    local environ pid name
    for environ in $(grep -lzx "WINEPREFIX=$own" /proc/[0-9]*/environ 2>/dev/null); do
        pid=${environ#/proc/}
        pid=${pid%/environ}
        name=$(tr -s '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null) || continue
        name=${name% }
        case "$name" in
            *wineserver* | '' | *'\services.exe' | *'\explorer.exe /desktop' | *'\winedevice.exe' | \
                *'\plugplay.exe' | *'\svchost.exe'* | *'\rpcss.exe' | *'\winemenubuilder.exe'*) ;;
            *) echo "$pid $name" ;;
        esac
    done
}

# The folder of the prefix's server socket, named after the prefix's device
# and inode, under the folder Debian's Wine names in the prefix's
# "wineserver" file (or Wine's usual one).
server_folder() {
    local top=/tmp/.wine-$(id -u) name
    name=$(cat "$own/wineserver" 2>/dev/null) && [[ "$name" =~ ^wine-[A-Za-z0-9]+$ ]] && top=/tmp/$name
    printf '%s/server-%x-%x\n' "$top" "$(stat -c %d "$own")" "$(stat -c %i "$own")"
}

finish() {
    if [ -n "$program" ]; then kill "$program" 2>/dev/null; wait "$program" 2>/dev/null; fi
    if [ -n "$own" ]; then
        local left server
        left=$(left_running)
        [ -z "$left" ] || printf 'run-apart.sh: left running by the entry, ended now:\n%s\n' "$left" >&2
        # Helpers a test left behind, and the prefix's server, end here, not
        # in the next entry's time.
        server=$(server_folder)
        WINEPREFIX=$own wineserver -k 2>/dev/null
        WINEPREFIX=$own wineserver -w 2>/dev/null
        # Else one is left in /tmp per entry run.
        rm -rf "$server"
    fi
    if [ -n "$xvfb" ]; then kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null; fi
    [ -n "$number_file" ] && rm -f "$number_file"
    [ -n "$own" ] && rm -rf "$own"
}

# copy_prefix BASE: a copy beside it, on the same file system, so the
# system folder's 1.3 GB can be hard links: nothing writes into an existing
# file there. Everything else (the registry, the user's folders, the .ini
# files) is copied, since Wine and the tests rewrite those in place.
copy_prefix() {
    local base=$1 folder e f
    folder=$(dirname "$base")/entry-prefixes
    mkdir -p "$folder" || return 1
    own=$(mktemp -d "$folder/$(basename "$base").XXXXXX") || return 1
    shopt -s dotglob nullglob
    for e in "$base"/*; do
        [ "${e##*/}" = drive_c ] || cp -a "$e" "$own/" || return 1
    done
    mkdir -p "$own/drive_c" || return 1
    for e in "$base"/drive_c/*; do
        if [ "${e##*/}" = windows ]; then
            cp -al "$e" "$own/drive_c/" || return 1
            for f in "$e"/*; do
                if [ -f "$f" ]; then rm -f "$own/drive_c/windows/${f##*/}" && cp -a "$f" "$own/drive_c/windows/" || return 1; fi
            done
        else
            cp -a "$e" "$own/drive_c/" || return 1
        fi
    done
    shopt -u dotglob nullglob
}

# The display's number, written by Xvfb once it takes connections.
start_display() {
    local number=
    number_file=$(mktemp) || return 1
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$number_file" >/dev/null 2>&1 &
    xvfb=$!
    for _ in $(seq 600); do
        number=$(head -n 1 "$number_file")
        [ -n "$number" ] && break
        kill -0 "$xvfb" 2>/dev/null || break
        sleep 0.05
    done
    [ -n "$number" ] || return 1
    DISPLAY=:$number
}

main() {
    local base=${WINEPREFIX:-} code
    base=${base%/}
    if [ -z "$base" ] || [ ! -f "$base/.quorvane-ready" ]; then
        echo "run-apart.sh: WINEPREFIX ($base) is not a prepared prefix (scripts/common.sh: prepare_prefix)" >&2
        exit 1
    fi
    trap 'echo "run-apart.sh: interrupted" >&2; finish; exit 130' INT
    trap 'echo "run-apart.sh: terminated" >&2; finish; exit 143' TERM
    trap 'echo "run-apart.sh: hung up" >&2; finish; exit 129' HUP
    if ! copy_prefix "$base"; then
        echo "run-apart.sh: could not copy $base" >&2
        finish
        exit 1
    fi
    if ! start_display; then
        echo "run-apart.sh: Xvfb did not start" >&2
        finish
        exit 1
    fi
    DISPLAY=$DISPLAY WINEPREFIX=$own "$@" &
    program=$!
    wait "$program"
    code=$?
    program=
    # A program that dies before it flushes its output leaves only this.
    [ "$code" = 0 ] || echo "run-apart.sh: $* ended with exit code $code" >&2
    finish
    exit "$code"
}

main "$@"
