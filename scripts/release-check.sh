#!/usr/bin/env bash
# Run by the test command: the release command refuses uncommitted changes
# and, before it builds anything, an address it could not publish at; the
# archives are made in a folder of their own, with the package manifests for
# an address on this machine where that folder is served while the check
# runs, the shipped programs are built once more in another folder and the
# exes compared byte for byte; the manifests are read as the package managers
# read them and each archive downloaded from the address they name; the
# archive users get is unpacked, its sum checked and the unpacked program
# started under Wine: the window appears, a click fills the memo, closing it
# ends the program with 0. Run alone, it starts a display of its own.
set -euo pipefail
source "$(dirname "$0")/common.sh"
source "$(dirname "$0")/packaging.sh"

work=$BUILD/release-check
rm -rf "$work"

fail() { echo "release check: $*" >&2; exit 1; }
# The archive made for an architecture.
archive_of() { ls "$work"/dist/QuorVane-*-"$([ "$1" = i686 ] && echo win32 || echo win64)".zip; }

# The release command's refusals, tried on a repository of its own, so the
# state of this one does not matter.
repo=$work/dirty-tree
mkdir -p "$repo/scripts"
cp "$ROOT"/scripts/{common.sh,packaging.sh,release.sh} "$repo/scripts/"
if command -v git >/dev/null; then
    git -C "$repo" -c init.defaultBranch=main init -q
    git -C "$repo" add -A
    git -C "$repo" -c user.name=check -c user.email=check@localhost commit -qm tree
    echo "# changed" >>"$repo/scripts/packaging.sh"
    code=0
    out=$(QUORVANE_BUILD= bash "$repo/scripts/release.sh" 2>&1) || code=$?
    [ "$code" = 1 ] && grep -q "uncommitted changes" <<<"$out" && [ ! -e "$repo/dist" ] ||
        fail "the release command took a tree with uncommitted changes (exit code $code): $out"
    echo "release command: refuses a tree with uncommitted changes"
else
    echo "git is missing: the release command's refusal of uncommitted changes is not checked"
fi
# An address the archives cannot be published at is refused with 2 before
# anything else, the tree's changes included: nothing built, nothing written.
for url in '' dist/ /srv/dist/ ftp://host/dist/ file:///srv/dist/ 127.0.0.1:8000/ http:// https:///dist/ \
           http://:8000/ http://user@host/dist/ 'http://host/dist/?v=1' 'http://host/dist/#top' \
           'http://host/my dist/' 'http://host/"dist"/' 'http://host/$version/' --url-base; do
    code=0
    out=$(QUORVANE_BUILD= bash "$repo/scripts/release.sh" --url-base "$url" 2>&1) || code=$?
    [ "$code" = 2 ] && grep -q -- "--url-base" <<<"$out" && [ ! -e "$repo/dist" ] && [ ! -e "$repo/build" ] ||
        fail "the release command with --url-base '$url': exit code $code (not 2), or something written: $out"
done
code=0
out=$(QUORVANE_BUILD= bash "$repo/scripts/release.sh" --url-base 2>&1) || code=$?
[ "$code" = 2 ] && grep -q -- "--url-base URL" <<<"$out" || fail "the release command took --url-base without a value: $out"
echo "release command: refuses an --url-base that is not an absolute https:// or http:// folder"

# The folder the release is made in, served on this machine for the length
# of the check. Its address is given without the final slash, which the
# manifests' addresses must have all the same.
port=$(/usr/bin/python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
url_base=http://127.0.0.1:$port
server=
stop_server() {
    if [ -n "$server" ]; then
        kill "$server" 2>/dev/null || true
        wait "$server" 2>/dev/null || true
        server=
    fi
}
trap stop_server EXIT
mkdir -p "$work/dist"
/usr/bin/python3 -m http.server --bind 127.0.0.1 --directory "$work/dist" "$port" >"$work/server.log" 2>&1 &
server=$!
for _ in $(seq 100); do
    kill -0 "$server" 2>/dev/null || fail "the web server did not start on port $port: $(cat "$work/server.log")"
    /usr/bin/python3 -c 'import sys, urllib.request as u; u.build_opener(u.ProxyHandler({})).open(sys.argv[1], timeout=5)' \
        "$url_base/" 2>/dev/null && break
    sleep 0.1
done

make_release "$work/dist" "$work/first" "" "$url_base" >/dev/null

for arch in i686 x86_64; do
    build_shipped "$work/second/$arch" "$arch"
    cmake --install "$work/second/$arch" --prefix "$work/second-installed/$arch" >/dev/null
    zip=$(archive_of "$arch")
    mkdir -p "$work/unpacked-$arch"
    (cd "$work/unpacked-$arch" && cmake -E tar xf "$zip")
    compared=0
    # The guide is made from docs/ at build time: the same bytes too.
    for file in "$work/second-installed/$arch"/*.exe "$work/second-installed/$arch/README.txt"; do
        shipped=$(ls "$work/unpacked-$arch"/*/"$(basename "$file")") || fail "$(basename "$file") is not in $zip"
        a=$(sha256sum <"$shipped" | cut -d' ' -f1)
        b=$(sha256sum <"$file" | cut -d' ' -f1)
        [ "$a" = "$b" ] || fail "$arch $(basename "$file") differs between two builds: $a and $b"
        echo "$arch $(basename "$file"): the same in two builds in two folders ($a)"
        if [[ $file == *.exe ]]; then compared=$((compared + 1)); fi
    done
    [ "$compared" -gt 0 ] || fail "no exe built for $arch"
done

(cd "$work/dist" && sha256sum --quiet -c SHA256SUMS) || fail "the archives do not match SHA256SUMS"

# What the manifests name, read from where the release takes it.
version=$(sed -n 's/^project(QuorVane VERSION \([^ )]*\).*/\1/p' "$ROOT/CMakeLists.txt")
homepage=$(sed -n 's/^set(QUORVANE_HOMEPAGE "\(.*\)")$/\1/p' "$ROOT/CMakeLists.txt")
[ -n "$version" ] || fail "no version found in project() of CMakeLists.txt"
/usr/bin/python3 "$ROOT/scripts/manifest-check.py" "$work/dist" "$url_base/" "$version" "${homepage:-$url_base/}" ||
    fail "the package manifests do not name the archives as published"
stop_server

# The archive users get, unpacked afresh, as a user would start it.
arch=$(runnable_arch)
[ "$arch" = i686 ] || echo "this machine cannot run 32-bit programs: smoke run of the 64-bit archive"
dir=$work/smoke
mkdir -p "$dir"
(cd "$dir" && cmake -E tar xf "$(archive_of "$arch")")
exe=$(ls "$dir"/*/QuorVane.exe)
for f in README.txt LICENSE.txt; do
    text=$(dirname "$exe")/$f
    [ -s "$text" ] || fail "$f is missing from the archive"
    [ "$(grep -c $'\r$' "$text")" = "$(wc -l <"$text")" ] || fail "$f does not end its lines with CR LF"
done
build_arch "$arch" quorvane_drive >/dev/null
if [ -z "${DISPLAY:-}" ]; then start_display; fi
prepare_prefix
loader=$(wine_loader "$arch")
code=0
WINELOADER=$loader "$loader" "$BUILD/$arch/quorvane_drive.exe" "$(windows_path "$exe")" >"$work/report" || code=$?
report=$(tr -d '\r' <"$work/report")
[ "$code" = 0 ] || fail "the unpacked program did not run, click and close with 0 (exit code $code)"
grep -qx 'QuorVane : TForm1' <<<"$report" || fail "the click did not fill the memo with the report: $report"
echo "unpacked $(basename "$(dirname "$exe")"): started, clicked ($(wc -l <<<"$report") lines), closed with 0"
rm -rf "$work"
