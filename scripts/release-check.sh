#!/usr/bin/env bash
# Run by the test command: the release command refuses uncommitted changes;
# the archives are made in a folder of their own, the shipped programs are
# built once more in another folder and the exes compared byte for byte;
# the archive users get is unpacked, its sum checked and the unpacked program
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

# The release command refuses a tree with uncommitted changes: tried on a
# repository of its own, so the state of this one does not matter.
if command -v git >/dev/null; then
    repo=$work/dirty-tree
    mkdir -p "$repo/scripts"
    cp "$ROOT"/scripts/{common.sh,packaging.sh,release.sh} "$repo/scripts/"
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

make_release "$work/dist" "$work/first" >/dev/null

for arch in i686 x86_64; do
    build_shipped "$work/second/$arch" "$arch"
    cmake --install "$work/second/$arch" --prefix "$work/second-installed/$arch" >/dev/null
    zip=$(archive_of "$arch")
    mkdir -p "$work/unpacked-$arch"
    (cd "$work/unpacked-$arch" && cmake -E tar xf "$zip")
    compared=0
    for exe in "$work/second-installed/$arch"/*.exe; do
        shipped=$(ls "$work/unpacked-$arch"/*/"$(basename "$exe")") || fail "$(basename "$exe") is not in $zip"
        a=$(sha256sum <"$shipped" | cut -d' ' -f1)
        b=$(sha256sum <"$exe" | cut -d' ' -f1)
        [ "$a" = "$b" ] || fail "$arch $(basename "$exe") differs between two builds: $a and $b"
        echo "$arch $(basename "$exe"): the same in two builds in two folders ($a)"
        compared=$((compared + 1))
    done
    [ "$compared" -gt 0 ] || fail "no exe built for $arch"
done

(cd "$work/dist" && sha256sum --quiet -c SHA256SUMS) || fail "the archives do not match SHA256SUMS"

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
