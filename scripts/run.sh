#!/usr/bin/env bash
# Builds QuorVane if needed and starts it under Wine. On a machine without a
# display it starts a virtual one, clicks "Get Window List" as a user would,
# prints the report, saves a screenshot of the window and closes it again.
set -euo pipefail
source "$(dirname "$0")/common.sh"

ensure_packages
arch=$(runnable_arch)
build_arch "$arch" QuorVane quorvane_drive >/dev/null
loader=$(wine_loader "$arch")
exe=$BUILD/$arch/QuorVane.exe

if [ -n "${DISPLAY:-}" ]; then
    prepare_prefix
    exec env WINELOADER="$loader" "$loader" "$exe"
fi

start_display
prepare_prefix
bmp=$BUILD/screenshot.bmp
png=$BUILD/screenshot.png
WINELOADER=$loader "$loader" "$BUILD/$arch/quorvane_drive.exe" "$(windows_path "$exe")" \
    --screenshot "$(windows_path "$bmp")" | tr -d '\r'
convert "$bmp" "$png" && rm -f "$bmp"
echo "Screenshot of the window after the click: $png"
