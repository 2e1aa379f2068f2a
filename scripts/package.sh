#!/usr/bin/env bash
# Builds the Debian package from this source tree: the files git tracks, as they are now (or
# every file but the build folders where there is no git). Leaves the package, its -dbgsym
# companion, the .buildinfo and the .changes in OUTDIR (build-package/ by default) and the
# build's log in OUTDIR/build.log.
# Usage: scripts/package.sh [OUTDIR]
# Needs the build packages named in debian/control and debhelper, dpkg-dev and fakeroot
# (scripts/packages.sh: PACKAGE_PACKAGES).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
out=$(realpath -m "${1:-$root/build-package}")
version=$(dpkg-parsechangelog -l "$root/debian/changelog" -S Version)

# A fresh copy to build in, so that nothing of a developer's own build folders gets in.
source_dir=$out/source/zumeko-$version
# Only what an earlier run left is removed: OUTDIR may hold other things.
rm -rf "$out/source"
rm -f "$out"/zumeko_* "$out"/zumeko-dbgsym_* "$out/build.log"
mkdir -p "$source_dir"
if git -C "$root" rev-parse --git-dir >/dev/null 2>&1; then
    (cd "$root" && git ls-files -z | while IFS= read -r -d '' file; do
        [ ! -e "$file" ] || printf '%s\0' "$file"
    done | xargs -0 cp --parents -t "$source_dir")
    # Every timestamp the build writes into the package is this one.
    SOURCE_DATE_EPOCH=$(git -C "$root" log -1 --format=%ct)
    export SOURCE_DATE_EPOCH
else
    # dpkg-buildpackage takes the changelog's date instead.
    (cd "$root" && find . -mindepth 1 -maxdepth 1 ! -name 'build*' ! -name .git \
        -exec cp -r -t "$source_dir" {} +)
fi

export DEB_BUILD_OPTIONS="${DEB_BUILD_OPTIONS:-parallel=$(nproc)}"
echo "Building the package zumeko $version in $source_dir"
if ! (cd "$source_dir" && dpkg-buildpackage -b -us -uc) >"$out/build.log" 2>&1; then
    tail -n 40 "$out/build.log" >&2
    echo "the package build failed; the whole log is $out/build.log" >&2
    exit 1
fi
mv "$out/source"/*.deb "$out/source"/*.buildinfo "$out/source"/*.changes "$out/"
rm -rf "$out/source"
ls -1 "$out"/*.deb
