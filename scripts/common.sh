# Shared by the project's scripts: packages, builds, the virtual display and
# the Wine prefix. Source it; it sets no traps of its own beyond the display's.

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD=${QUORVANE_BUILD:-$ROOT/build}
export WINEPREFIX=${QUORVANE_WINEPREFIX:-$BUILD/wineprefix}
# Copies of the prefix whose screens have these DPIs, for the layout's scaling.
SCALED_DPIS=(120 144 192)
dpi_prefix() { echo "$WINEPREFIX-${1}dpi"; }
export WINEARCH=win64
export WINEDEBUG=${WINEDEBUG:--all}
# Results must not depend on the caller's locale: this gives code page 1252.
export LC_ALL=C.UTF-8 LANG=C.UTF-8

PACKAGES=(cmake make googletest g++-mingw-w64-i686-posix g++-mingw-w64-x86-64-posix
          wine wine64 wine32:i386 fonts-wine xvfb xauth imagemagick
          clang libclang-rt-14-dev python3 python3-yaml nlohmann-json3-dev nsis xdotool)

as_root() { if [ "$(id -u)" = 0 ]; then "$@"; else sudo "$@"; fi; }

ensure_packages() {
    local missing=() p
    for p in "${PACKAGES[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    dpkg --print-foreign-architectures | grep -qx i386 || as_root dpkg --add-architecture i386
    as_root apt-get update -q
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
}

# The Wine loader for an architecture, or nothing if this machine cannot run it
# (some kernels run no 32-bit Linux programs, and the 32-bit loader is one).
wine_loader() {
    local loader
    case "$1" in
        i686) loader=/usr/lib/wine/wine ;;
        x86_64) loader=/usr/lib/wine/wine64 ;;
    esac
    [ -x "$loader" ] && timeout 20 "$loader" --version >/dev/null 2>&1 && echo "$loader"
}

# build_arch ARCH [TARGET...]: everything, or just the targets named.
build_arch() {
    local arch=$1 loader target_args=()
    shift
    for t in "$@"; do target_args+=(--target "$t"); done
    loader=$(wine_loader "$arch" || true)
    cmake -S "$ROOT" -B "$BUILD/$arch" -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/toolchain-$arch.cmake" \
        -DCMAKE_CROSSCOMPILING_EMULATOR="${loader:-/bin/false}" \
        -DQUORVANE_WINEPREFIX="$WINEPREFIX" -DQUORVANE_SCALED_DPIS="${SCALED_DPIS[*]}" >/dev/null
    cmake --build "$BUILD/$arch" -j "$(nproc)" "${target_args[@]}"
}

# A virtual X display of our own, stopped when the calling script exits.
XVFB_PID=
start_display() {
    local fifo
    fifo=$(mktemp -u); mkfifo "$fifo"
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
    XVFB_PID=$!
    local number
    read -r -t 30 number <"$fifo" || { rm -f "$fifo"; echo "Xvfb did not start" >&2; return 1; }
    rm -f "$fifo"
    export DISPLAY=":$number"
    trap stop_display EXIT
}

stop_display() {
    wineserver -k 2>/dev/null || true
    local dpi
    for dpi in "${SCALED_DPIS[@]}"; do WINEPREFIX=$(dpi_prefix "$dpi") wineserver -k 2>/dev/null || true; done
    if [ -n "$XVFB_PID" ]; then
        kill "$XVFB_PID" 2>/dev/null || true
        wait "$XVFB_PID" 2>/dev/null || true
        XVFB_PID=
    fi
}

# Created once, reused after. A half-made prefix is removed so the next run
# starts clean.
prepare_prefix() {
    local loader=/usr/lib/wine/wine64
    if [ -f "$WINEPREFIX/.quorvane-ready" ]; then
        install_wine_fonts "$WINEPREFIX"
        return 0
    fi
    # Wine's first start in a new prefix once failed here without a word
    # (exit 53) and worked at once when run again: one more try from scratch.
    if ! make_prefix "$loader"; then
        echo "Wine could not make its prefix; trying once more" >&2
        wineserver -k 2>/dev/null || true
        make_prefix "$loader"
    fi
    install_wine_fonts "$WINEPREFIX"
    touch "$WINEPREFIX/.quorvane-ready"
}

make_prefix() {
    local loader=$1
    rm -rf "$WINEPREFIX" && mkdir -p "$(dirname "$WINEPREFIX")" &&
        WINELOADER=$loader WINEDLLOVERRIDES="mscoree,mshtml=" "$loader" wineboot --init >/dev/null 2>&1 &&
        wineserver -w
}

# Debian's Wine does not find the fonts it ships (MS Sans Serif, Tahoma, ...)
# and draws every face in DejaVu Sans; in the prefix's Fonts folder it does.
install_wine_fonts() {
    local fonts="$1/drive_c/windows/Fonts"
    mkdir -p "$fonts"
    cp -n /usr/share/wine/fonts/* "$fonts/" 2>/dev/null || true
}

# prepare_dpi_prefix DPI: a copy of the prefix whose screen has DPI pixels
# per inch.
prepare_dpi_prefix() {
    local dpi=$1 prefix
    prefix=$(dpi_prefix "$dpi")
    if [ -f "$prefix/.quorvane-ready" ]; then
        install_wine_fonts "$prefix"
        return 0
    fi
    rm -rf "$prefix"
    cp -a "$WINEPREFIX" "$prefix"
    rm -f "$prefix/.quorvane-ready"
    WINEPREFIX=$prefix /usr/lib/wine/wine64 reg add 'HKCU\Control Panel\Desktop' /v LogPixels \
        /t REG_DWORD /d "$dpi" /f >/dev/null
    WINEPREFIX=$prefix wineserver -w
    touch "$prefix/.quorvane-ready"
}

prepare_dpi_prefixes() {
    local dpi
    for dpi in "${SCALED_DPIS[@]}"; do prepare_dpi_prefix "$dpi"; done
}

# Wine sees the Linux root as drive Z:.
windows_path() {
    local p
    p=$(realpath -m "$1")
    printf 'Z:%s\n' "${p//\//\\}"
}

# The architecture the program runs as here: the 32-bit build where this
# machine can run it, else the 64-bit one.
runnable_arch() {
    if wine_loader i686 >/dev/null; then echo i686; else echo x86_64; fi
}
