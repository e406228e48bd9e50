#!/usr/bin/env bash
# Builds the release from the committed tree: dist/QuorVane-<version>-win32.zip
# (the 32-bit program, the one users get), dist/QuorVane-<version>-win64.zip,
# each with README.txt and LICENSE.txt, and dist/SHA256SUMS.
#   bash scripts/release.sh [--dirty]
# --dirty builds a tree with uncommitted changes anyway; its version then
# ends in -dirty.
set -euo pipefail
source "$(dirname "$0")/common.sh"
source "$(dirname "$0")/packaging.sh"

allow_dirty=0
for arg in "$@"; do
    case "$arg" in
        --dirty) allow_dirty=1 ;;
        *) echo "usage: bash scripts/release.sh [--dirty]" >&2; exit 2 ;;
    esac
done

command -v git >/dev/null || { echo "release: git is missing (Debian package git); a release is built from a commit" >&2; exit 1; }
command -v sha256sum >/dev/null || { echo "release: sha256sum is missing (Debian package coreutils)" >&2; exit 1; }

# A release must be reproducible from its commit.
git -C "$ROOT" rev-parse --git-dir >/dev/null 2>&1 ||
    { echo "release: $ROOT is not a git checkout; a release is built from a commit" >&2; exit 1; }
suffix=
if [ -n "$(git -C "$ROOT" status --porcelain --untracked-files=normal)" ]; then
    if [ "$allow_dirty" = 0 ]; then
        echo "release: the tree has uncommitted changes (git status); commit them, or try it anyway with --dirty" >&2
        exit 1
    fi
    suffix=-dirty
    echo "release: uncommitted changes: the version is marked $suffix"
fi

ensure_packages
make_release "$ROOT/dist" "$BUILD/release" "$suffix"
echo "Release of $(git -C "$ROOT" rev-parse --short HEAD)$suffix in $ROOT/dist:"
(cd "$ROOT/dist" && ls -l -- *.zip SHA256SUMS && cat SHA256SUMS)
