#!/usr/bin/env bash
# Builds the release from the committed tree: dist/QuorVane-<version>-win32.zip
# (the 32-bit program, the one users get), dist/QuorVane-<version>-win64.zip,
# each with README.txt and LICENSE.txt, and dist/SHA256SUMS.
#   bash scripts/release.sh [--dirty] [--url-base URL]
# --dirty builds a tree with uncommitted changes anyway; its version then
# ends in -dirty.
# --url-base URL: the address the archives will be published at (a folder;
# their names are appended to it). The release then also holds LICENSE.txt,
# to publish beside them, and dist/manifests: Scoop, winget and Chocolatey
# manifests that name each archive at that address with its SHA-256.
set -euo pipefail
source "$(dirname "$0")/common.sh"
source "$(dirname "$0")/packaging.sh"

usage() { echo "usage: bash scripts/release.sh [--dirty] [--url-base URL]" >&2; exit 2; }

# What is wrong with URL as the address the archives are published at, or
# nothing. The manifests carry it unquoted or in plain quotes, so it is held
# to the characters an address needs; Scoop reads $ as its own.
url_base_fault() {
    local url=$1 rest host path
    local host_form='^[A-Za-z0-9.-]+(:[0-9]+)?$' path_form='^[A-Za-z0-9._~!+,;=:@%/-]*$'
    [ -n "$url" ] || { echo "is empty"; return; }
    [[ $url =~ ^https?:// ]] || { echo "is not an absolute https:// or http:// address"; return; }
    rest=${url#*://}
    host=${rest%%/*}
    path=${rest#"$host"}
    [ -n "$host" ] || { echo "names no host"; return; }
    [[ $host =~ $host_form ]] || { echo "has a host that is not a name or address with an optional port"; return; }
    [[ $path != *[?#]* ]] || { echo "has a query or a fragment, so the archives' names cannot be appended to it"; return; }
    [[ $path =~ $path_form ]] ||
        { echo "has characters other than letters, digits and -._~!+,;=:@%/ (percent-encode them)"; return; }
}

allow_dirty=0
url_given=0
url_base=
while [ $# -gt 0 ]; do
    case "$1" in
        --dirty) allow_dirty=1 ;;
        --url-base)
            [ $# -ge 2 ] || usage
            url_given=1 url_base=$2
            shift ;;
        *) usage ;;
    esac
    shift
done
# Checked before anything is built or written.
if [ "$url_given" = 1 ]; then
    fault=$(url_base_fault "$url_base")
    if [ -n "$fault" ]; then
        echo "release: --url-base '$url_base' $fault; give the https:// or http:// folder the archives will be published in" >&2
        exit 2
    fi
    [[ $url_base == */ ]] || url_base+=/
fi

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
make_release "$ROOT/dist" "$BUILD/release" "$suffix" "$url_base"
echo "Release of $(git -C "$ROOT" rev-parse --short HEAD)$suffix in $ROOT/dist:"
(cd "$ROOT/dist" && ls -l -- *.zip SHA256SUMS && cat SHA256SUMS)
if [ -n "$url_base" ]; then
    echo "Publish the archives, SHA256SUMS and LICENSE.txt at $url_base; then the package manifests that name them there:"
    (cd "$ROOT/dist" && find manifests -type f | sort)
fi
