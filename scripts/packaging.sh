# Builds and packs what a release ships. Source it after common.sh.

# build_shipped DIR ARCH [VERSION_SUFFIX]: the shipped programs alone, in a
# build folder configured afresh.
build_shipped() {
    local dir=$1 arch=$2 suffix=${3:-}
    rm -rf "$dir"
    cmake -S "$ROOT" -B "$dir" -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/toolchain-$arch.cmake" \
        -DQUORVANE_TESTS=OFF -DQUORVANE_VERSION_SUFFIX="$suffix" >/dev/null
    cmake --build "$dir" -j "$(nproc)" --target shipped >/dev/null
}

# make_release OUT WORK [VERSION_SUFFIX [URL_BASE]]: both archives and their
# sums in OUT, built under WORK. Given the address the archives will be
# published at, also the licence to publish beside them and the package
# manifests in OUT/manifests, which name both at that address.
make_release() {
    local out=$1 work=$2 suffix=${3:-} url_base=${4:-} arch
    rm -rf "$out"
    mkdir -p "$out"
    for arch in i686 x86_64; do
        echo "building the $arch programs"
        build_shipped "$work/$arch" "$arch" "$suffix"
        (cd "$work/$arch" && cpack -B "$out" >/dev/null)
    done
    rm -rf "$out/_CPack_Packages"
    (cd "$out" && sha256sum -- *.zip >SHA256SUMS)
    if [ -n "$url_base" ]; then
        cmake -D FACTS="$work/i686/generated/PackageFacts.cmake" -D DIST="$out" -D URL_BASE="$url_base" \
            -P "$ROOT/cmake/Manifests.cmake"
    fi
}
