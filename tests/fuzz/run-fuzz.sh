#!/usr/bin/env bash
# Usage: run-fuzz.sh [seconds]   fuzz for that long (default 600)
#        run-fuzz.sh --regress   replay corpus/ and crashes/ once; non-zero on any fault
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../.." && pwd)"
build="$root/build/fuzz"

mode=fuzz
seconds=600
case "${1:-}" in
  --regress) mode=regress ;;
  "") ;;
  *[!0-9]*) echo "usage: $0 [seconds|--regress]" >&2; exit 2 ;;
  *) seconds=$1 ;;
esac

cmake -S "$here" -B "$build" -DCMAKE_CXX_COMPILER="${CXX:-clang++}" \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --parallel
fuzzer="$build/FormFileFuzz"
opts=(-max_len=4096 -timeout=5 -rss_limit_mb=2048 "-dict=$here/form.dict")

if [ "$mode" = regress ]; then
  inputs=()
  while IFS= read -r -d '' f; do inputs+=("$f"); done < <(
    find "$here/corpus" "$here/crashes" -type f ! -name .gitkeep -print0 | sort -z)
  if [ "${#inputs[@]}" -eq 0 ]; then echo "no inputs" >&2; exit 1; fi
  # Listing files (not dirs) makes libFuzzer run each once and stop.
  "$fuzzer" "${opts[@]}" "${inputs[@]}"
  echo "regress: ${#inputs[@]} inputs passed"
  exit 0
fi

# Fuzz a scratch copy so the committed corpus only changes on purpose.
scratch="$(mktemp -d "${TMPDIR:-/tmp}/formfile-corpus.XXXXXX")"
trap 'rm -rf "$scratch"' EXIT
cp "$here"/corpus/* "$scratch"/
mkdir -p "$build/artifacts"
echo "fuzzing for ${seconds}s; faults are written to $build/artifacts/"
"$fuzzer" "${opts[@]}" -max_total_time="$seconds" -print_final_stats=1 \
  -artifact_prefix="$build/artifacts/" "$scratch" "$here/crashes"
