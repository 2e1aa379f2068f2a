#!/usr/bin/env bash
# Installs the built program into temporary folders the two ways users get it, into a home
# (--prefix ~/.local) and as a distribution package does (DESTDIR with --prefix /usr), and
# checks each tree: exactly the expected files, the desktop entry and the AppStream metadata
# accepted by the desktop's validators, a menu entry that starts the installed program, and
# icons of the sizes their folders promise.
# Usage: check-install.sh BUILD_DIR SOURCE_DIR VERSION APP_ID "ICON_SIZE..."
set -euo pipefail
build=$1 source=$2 version=$3 app_id=$4
read -r -a sizes <<<"$5"

work=$(mktemp -d)
# cmake --install records what it wrote in the build's install_manifest.txt; a real install's
# record must survive these trial ones.
manifest=$build/install_manifest.txt
[ ! -f "$manifest" ] || cp -p "$manifest" "$work/manifest"
restore() {
    if [ -f "$work/manifest" ]; then
        cp -p "$work/manifest" "$manifest"
    else
        rm -f "$manifest"
    fi
    rm -rf "$work"
}
trap restore EXIT
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# value KEY FILE: the value of KEY in the desktop entry's main group.
value() {
    awk -v key="$1" -F= '
        /^\[/ { main = ($0 == "[Desktop Entry]") }
        main && $1 == key { sub(/^[^=]*=/, ""); print; exit }' "$2"
}

# png_facts FILE: width, height and colour type from the PNG header (type 6 is RGBA).
png_facts() {
    od -An -tu1 -j16 -N10 "$1" |
        awk '{ print $1 * 16777216 + $2 * 65536 + $3 * 256 + $4, $5 * 16777216 + $6 * 65536 + $7 * 256 + $8, $10 }'
}

check_tree() { # check_tree ROOT PREFIX (the installed prefix, and the prefix it runs from)
    local root=$1 prefix=$2
    echo "== $root"
    local expected=(bin/zumeko libexec/zumeko/zumeko-ruler "share/applications/$app_id.desktop"
                    "share/metainfo/$app_id.metainfo.xml" share/man/man1/zumeko.1)
    local size
    for size in "${sizes[@]}"; do
        expected+=("share/icons/hicolor/${size}x${size}/apps/$app_id.png")
    done
    local listed
    listed=$(cd "$root" && find . \( -type f -o -type l \) -printf '%P\n' | sort)
    echo "$listed"
    if [ "$listed" != "$(printf '%s\n' "${expected[@]}" | sort)" ]; then
        fail "$root holds other files than expected:"$'\n'"$(diff <(printf '%s\n' "${expected[@]}" | sort) <(echo "$listed"))"
    fi
    [ -x "$root/bin/zumeko" ] || fail "$root/bin/zumeko is not an executable"

    local entry=$root/share/applications/$app_id.desktop
    if [ -f "$entry" ]; then
        local said
        if ! said=$(desktop-file-validate "$entry" 2>&1) || [ -n "$said" ]; then
            fail "desktop-file-validate: $said"
        fi
        # The menu starts the installed program by its full path, whatever PATH holds, shows
        # the installed icon, and groups the running windows under the entry by their class,
        # which the end-to-end tests read from the windows.
        local exec
        exec=$(value Exec "$entry")
        [ "$exec" = "$prefix/bin/zumeko" ] || fail "Exec is '$exec', not $prefix/bin/zumeko"
        [ "$(value Icon "$entry")" = "$app_id" ] || fail "Icon is '$(value Icon "$entry")'"
        [ "$(value StartupWMClass "$entry")" = "$app_id" ] ||
            fail "StartupWMClass is '$(value StartupWMClass "$entry")'"
        local key
        for key in Name 'Name[cs]' Comment 'Comment[cs]'; do
            [ -n "$(value "$key" "$entry")" ] || fail "the desktop entry has no $key"
        done
    fi

    for size in "${sizes[@]}"; do
        local icon=$root/share/icons/hicolor/${size}x${size}/apps/$app_id.png
        [ -f "$icon" ] || continue
        local facts
        facts=$(png_facts "$icon")
        [ "$facts" = "$size $size 6" ] ||
            fail "$icon: width, height, colour type are '$facts', not '$size $size 6' (RGBA)"
        cmp -s "$icon" "$source/resources/pictures/icon/zumeko-$size.png" ||
            fail "$icon is not the program's own icon at $size pixels"
    done

    # The manual page: the project's version in its title line, and no complaint from man.
    local page=$root/share/man/man1/zumeko.1
    if [ -f "$page" ]; then
        grep -q "^\.TH ZUMEKO 1 [0-9-]* \"Zumeko $version\"" "$page" ||
            fail "the manual page's title line is not of version $version: $(grep '^\.TH' "$page")"
        local said
        said=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null)
        [ -z "$said" ] || fail "man warns about the manual page: $said"
    fi

    local metainfo=$root/share/metainfo/$app_id.metainfo.xml
    if [ -f "$metainfo" ]; then
        local said
        said=$(appstreamcli validate --no-net "$metainfo" 2>&1) || fail "appstreamcli validate: $said"
        echo "$said"
        # The tree as a whole: the metadata finds its desktop entry.
        said=$(appstreamcli validate-tree --no-net "$root" 2>&1) || fail "appstreamcli validate-tree: $said"
        grep -q "<id>$app_id</id>" "$metainfo" || fail "the metadata's id is not $app_id, its file name"
        grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$metainfo" ||
            fail "the metadata does not launch $app_id.desktop"
        # A new version needs its release entry (with its date) in the metadata.
        local newest
        newest=$(grep -o '<release version="[^"]*"' "$metainfo" | head -n1 | cut -d'"' -f2)
        [ "$newest" = "$version" ] ||
            fail "the metadata's newest release is '$newest', the project's version is $version"
        local shot
        shot=$(grep -o '<image>[^<]*</image>' "$metainfo" | head -n1 | sed 's/<[^>]*>//g')
        [ -f "$source/docs/$(basename "$shot")" ] ||
            fail "the screenshot $shot is none of the pictures in docs/"
    fi
}

cmake --install "$build" --prefix "$work/home/.local" >/dev/null
check_tree "$work/home/.local" "$work/home/.local"
# Right after a home install the menu entry starts the program, with a PATH that does not
# hold the new bin/ yet: without a display it says so in its one line.
exec=$(value Exec "$work/home/.local/share/applications/$app_id.desktop")
said=$(cd / && env -i PATH=/usr/bin:/bin "$exec" 2>&1) && fail "the menu entry's program started without a display"
[[ "$said" == "zumeko: no graphical desktop"* ]] || fail "the menu entry's command '$exec' said: $said"
# A path with blanks is quoted in the entry, as the desktop entry format asks.
cmake --install "$build" --prefix "$work/my home/.local" >/dev/null
exec=$(value Exec "$work/my home/.local/share/applications/$app_id.desktop")
[ "$exec" = "\"$work/my home/.local/bin/zumeko\"" ] || fail "Exec under a prefix with a blank is '$exec'"
# The README's uninstall after several installs: installing into a prefix again names that
# prefix's files in the manifest, and removing them leaves the other installs alone.
cmake --install "$build" --prefix "$work/home/.local" >/dev/null
xargs -d '\n' rm -f <"$manifest"
left=$(find "$work/home/.local" -type f -printf '%P\n')
[ -z "$left" ] || fail "after the README's uninstall these files are still there: $left"
[ -x "$work/my home/.local/bin/zumeko" ] || fail "the README's uninstall removed another install"
DESTDIR="$work/package" cmake --install "$build" --prefix /usr >/dev/null
check_tree "$work/package/usr" /usr
# Nothing may land outside the prefix (an absolute destination would ignore it).
leftover=$(cd "$work/package" && find . -mindepth 1 -maxdepth 1 ! -name usr -printf '%P\n')
[ -z "$leftover" ] || fail "installing with --prefix /usr also wrote: $leftover"

if [ "$failures" -gt 0 ]; then
    echo "$failures check(s) failed" >&2
    exit 1
fi
echo "both install trees are complete and valid"
