#!/usr/bin/env bash
# The Debian package, built by the README's command (scripts/package.sh) and checked as a
# distribution would, and the checks that two builds of one commit give the same bytes.
# Usage: check-package.sh STEP SOURCE_DIR OUT_DIR VERSION APP_ID "ICON_SIZE..."
#   build         builds the package into OUT_DIR/first
#   check         lintian, control fields, file list, a stripped and hardened program, and
#                 the packaged program starting and showing the ruler
#   resources     builds the embedded pictures' objects twice, as plain Release builds from two
#                 copies of the sources in other folders with other modification times, and
#                 compares them (the resource compiler is what used to make builds differ)
#   twice         builds the whole package again from a fresh copy elsewhere (OUT_DIR/second)
#                 and compares the packages byte for byte
# Exits with 77 (skipped) when the packaging tools are missing; scripts/test.sh installs them.
set -euo pipefail
step=$1 source=$2 out=$3 version=$4 app_id=$5
read -r -a sizes <<<"$6"
first=$out/first second=$out/second

for tool in dpkg-buildpackage dh lintian; do
    if ! command -v "$tool" >/dev/null; then
        echo "skipped: $tool is missing (scripts/packages.sh lists the packaging tools)"
        exit 77
    fi
done

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}
finish() {
    if [ "$failures" -gt 0 ]; then
        echo "$failures check(s) failed" >&2
        exit 1
    fi
}

arch=$(dpkg --print-architecture)
deb=zumeko_${version}_$arch.deb
dbgsym=zumeko-dbgsym_${version}_$arch.deb

case $step in
build)
    bash "$source/scripts/package.sh" "$first"
    ;;

check)
    [ -f "$first/$deb" ] || { echo "FAIL: no $deb in $first" >&2; exit 1; }
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT

    echo "== lintian"
    lintian --fail-on error,warning --display-info --pedantic "$first/zumeko_${version}_$arch.changes" ||
        fail "lintian reports errors or warnings"

    echo "== control fields"
    field() { dpkg-deb -f "$first/$deb" "$1"; }
    [ "$(field Version)" = "$version" ] || fail "the package's version is $(field Version), the project's $version"
    # What the loader cannot see: Qt's X11 platform plugin (in libqt6gui6) and the font the
    # lettering is drawn with; the Wayland plugin as a recommendation.
    depends=", $(field Depends),"
    for needed in libqt6gui6 libqt6widgets6 fonts-dejavu-core; do
        [[ "$depends" == *", $needed"[\ ,]* ]] || fail "Depends lacks $needed: $(field Depends)"
    done
    [ "$(field Recommends)" = qt6-wayland ] || fail "Recommends is '$(field Recommends)'"
    # The newest release in the AppStream data is the changelog's, on the same day.
    changed=$(dpkg-parsechangelog -l "$source/debian/changelog" -S Date)
    released=$(grep -o "<release version=\"$version\" date=\"[^\"]*\"" \
        "$source/data/$app_id.metainfo.xml" | cut -d'"' -f4)
    [ "$released" = "$(date -u -d "$changed" +%F)" ] ||
        fail "the AppStream release date '$released' is not the changelog's ($changed)"

    echo "== files"
    expected=(usr/bin/zumeko usr/libexec/zumeko/zumeko-ruler "usr/share/applications/$app_id.desktop"
              "usr/share/metainfo/$app_id.metainfo.xml" usr/share/man/man1/zumeko.1.gz
              usr/share/doc/zumeko/changelog.gz usr/share/doc/zumeko/copyright)
    for size in "${sizes[@]}"; do
        expected+=("usr/share/icons/hicolor/${size}x${size}/apps/$app_id.png")
    done
    listed=$(dpkg-deb --fsys-tarfile "$first/$deb" | tar -t | grep -v '/$' | sed 's|^\./||' | sort)
    echo "$listed"
    [ "$listed" = "$(printf '%s\n' "${expected[@]}" | sort)" ] ||
        fail "the package holds other files than expected:"$'\n'"$(diff <(printf '%s\n' "${expected[@]}" | sort) <(echo "$listed"))"

    dpkg-deb -x "$first/$deb" "$work/root"
    program=$work/root/usr/bin/zumeko
    grep -qx "Exec=/usr/bin/zumeko" "$work/root/usr/share/applications/$app_id.desktop" ||
        fail "the packaged menu entry does not start /usr/bin/zumeko"
    cmp -s "$work/root/usr/share/doc/zumeko/copyright" "$source/debian/copyright" ||
        fail "the packaged copyright file is not debian/copyright"

    debug_files=$(dpkg-deb -c "$first/$dbgsym")
    for binary in usr/bin/zumeko usr/libexec/zumeko/zumeko-ruler; do
        echo "== $binary: stripped, its symbols in $dbgsym, hardened"
        file=$work/root/$binary
        sections=$(readelf -S --wide "$file")
        ! grep -qE '\.(symtab|debug_info) ' <<<"$sections" || fail "$binary is not stripped"
        build_id=$(readelf -n "$file" | awk '/Build ID/ { print $3 }')
        grep -q "usr/lib/debug/.build-id/${build_id:0:2}/${build_id:2}.debug" <<<"$debug_files" ||
            fail "$dbgsym holds no debug file for $binary's build id $build_id"
        dynamic=$(readelf -d --wide "$file")
        grep -q 'BIND_NOW' <<<"$dynamic" || fail "$binary is not linked with immediate binding"
        grep -q 'PIE' <<<"$dynamic" || fail "$binary is not position independent"
        symbols=$(readelf --dyn-syms --wide "$file")
        grep -q '__[a-z]*_chk' <<<"$symbols" ||
            fail "$binary calls no fortified functions: built without _FORTIFY_SOURCE?"
    done

    echo "== the packaged program starts and shows the ruler"
    bash "$source/data/check-headless-start.sh" "$source" "$program" || fail "the packaged program did not show the ruler"
    finish
    ;;

resources)
    # As a developer's Release build: no SOURCE_DATE_EPOCH to even out the times.
    unset SOURCE_DATE_EPOCH
    for copy in one two; do
        tree=$out/resources-$copy
        rm -rf "$tree"
        mkdir -p "$tree/src"
        if git -C "$source" rev-parse --git-dir >/dev/null 2>&1; then
            (cd "$source" && git ls-files -z | while IFS= read -r -d '' file; do
                [ ! -e "$file" ] || printf '%s\0' "$file"
            done | xargs -0 cp --parents -t "$tree/src")
        else # an unpacked source tree, as scripts/package.sh takes it
            (cd "$source" && find . -mindepth 1 -maxdepth 1 ! -name 'build*' ! -name .git \
                -exec cp -r -t "$tree/src" {} +)
        fi
        [ "$copy" = one ] || find "$tree/src" -exec touch -d '2001-02-03 04:05:06' {} +
        cmake -S "$tree/src" -B "$tree/build" -DCMAKE_BUILD_TYPE=Release -DZUMEKO_TESTS=OFF \
            -DZUMEKO_BENCH=OFF >/dev/null
        # The library of the pictures and the object library qt_add_resources makes beside it.
        # Qt 6.4 compiles the pictures into the object library; Qt 6.8 compiles them into the
        # library itself and only their initialiser into the object library.
        cmake --build "$tree/build" --target zumeko_resources zumeko_resources_resources_1 \
            >/dev/null
        (cd "$tree/build/resources" && find . -name 'qrc_zumeko_pictures*.o' -printf '%P\n' | sort) \
            >"$out/resources-$copy.list"
        grep -q '/qrc_zumeko_pictures\.cpp\.o$' "$out/resources-$copy.list" ||
            { echo "FAIL: no object of the pictures in $tree/build" >&2; exit 1; }
    done
    if ! cmp -s "$out/resources-one.list" "$out/resources-two.list"; then
        fail "two builds made other objects of the pictures:"$'\n'"$(diff "$out/resources-one.list" "$out/resources-two.list")"
    fi
    while read -r object; do
        if cmp "$out/resources-one/build/resources/$object" "$out/resources-two/build/resources/$object"; then
            echo "$(sha256sum "$out/resources-one/build/resources/$object" | cut -d' ' -f1)  $object, twice"
        else
            fail "two builds of $object differ"
        fi
    done <"$out/resources-one.list"
    [ "$failures" -gt 0 ] || rm -rf "$out/resources-one" "$out/resources-two" "$out"/resources-*.list
    finish
    ;;

twice)
    [ -f "$first/$deb" ] || { echo "FAIL: no $deb in $first" >&2; exit 1; }
    # Another folder, a copy made later (so every file's modification time differs).
    bash "$source/scripts/package.sh" "$second"
    for package in "$deb" "$dbgsym"; do
        if cmp "$first/$package" "$second/$package"; then
            echo "$(sha256sum "$first/$package" | cut -d' ' -f1)  $package, twice"
            continue
        fi
        fail "two builds of $package differ"
        work=$(mktemp -d)
        dpkg-deb -R "$first/$package" "$work/first"
        dpkg-deb -R "$second/$package" "$work/second"
        diff -r "$work/first" "$work/second" >&2 || true
        dpkg-deb --fsys-tarfile "$first/$package" | tar -tv >"$work/first.list"
        dpkg-deb --fsys-tarfile "$second/$package" | tar -tv >"$work/second.list"
        diff "$work/first.list" "$work/second.list" >&2 || true
        rm -rf "$work"
    done
    finish
    ;;

*)
    echo "unknown step: $step" >&2
    exit 2
    ;;
esac
