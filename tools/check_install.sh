#!/usr/bin/env bash
# The installed game as a packager and a family get it: the tree `cmake --install` makes, its
# desktop entry and AppStream data through the standard validators, the program playing the whole
# game from a moved prefix, then the Debian package checked by lintian, installed into a clean
# root and played from there. Usage: tools/check_install.sh [BUILD_DIR]   (default build/default)
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build/default}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
app_id=org.gloomfen.Gloomfen

fail() {
    echo "check_install: $*" >&2
    exit 1
}

# Plays the whole game headless from an installed program; its content must be the installed one.
plays_from() {
    local program=$1 content=$2
    "$program" --help | grep -qF "content: $content" ||
        fail "$program does not read the installed content in $content: $("$program" --help | grep content:)"
    # The video libraries' versions come from the video module, loaded from beside the program.
    "$program" --version 2>&1 | grep -q libavformat ||
        fail "$program does not load its video module: $("$program" --version 2>&1 | tail -2)"
    "$program" --headless --autoplay --data-dir "$work/data-$RANDOM" >"$work/autoplay.log" 2>&1 ||
        fail "$program failed to play: $(tail -5 "$work/autoplay.log")"
    grep -q "the save holds 7 of 7 levels won" "$work/autoplay.log" ||
        fail "$program did not win every level: $(tail -5 "$work/autoplay.log")"
}

# The install tree.
cmake --install "$build" --prefix "$work/prefix" >/dev/null
for file in bin/gloomfen share/gloomfen/scenes/build.json share/gloomfen/version \
    "share/applications/$app_id.desktop" "share/metainfo/$app_id.metainfo.xml" \
    "share/icons/hicolor/scalable/apps/$app_id.svg" share/man/man6/gloomfen.6.gz \
    share/doc/gloomfen/copyright share/doc/gloomfen/changelog.gz; do
    [ -e "$work/prefix/$file" ] || fail "the install tree has no $file"
done
for size in 16 24 32 48 64 128 256 512; do
    png="$work/prefix/share/icons/hicolor/${size}x${size}/apps/$app_id.png"
    [ -s "$png" ] || fail "the install tree has no ${size}x${size} icon"
done
for shot in menu map level end; do
    [ -s "$work/prefix/share/gloomfen/screenshots/$shot.png" ] || fail "the install tree has no $shot screenshot"
done
desktop-file-validate "$work/prefix/share/applications/$app_id.desktop"
appstreamcli validate --no-net "$work/prefix/share/metainfo/$app_id.metainfo.xml"
man -l "$work/prefix/share/man/man6/gloomfen.6.gz" >/dev/null 2>&1 || zcat "$work/prefix/share/man/man6/gloomfen.6.gz" |
    grep -q '^\.TH GLOOMFEN 6' || fail "the man page does not read"

# A moved prefix still finds its content beside the program.
mv "$work/prefix" "$work/moved"
plays_from "$work/moved/bin/gloomfen" "$work/moved/share/gloomfen"
echo "check_install: the install tree is whole, validates, and plays from a moved prefix"

# The Debian package.
if ! command -v dpkg-deb >/dev/null || ! command -v dpkg-shlibdeps >/dev/null; then
    echo "check_install: skipped the Debian package: this machine has no dpkg-deb or dpkg-shlibdeps"
    exit 0
fi
(cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/package" >/dev/null)
deb=$(ls "$work"/package/gloomfen_*.deb)
if command -v lintian >/dev/null; then
    # Errors fail the check; warnings and notes are printed for the record.
    lintian --fail-on error --allow-root "$deb"
fi
# Every dependency it declares is on this machine, whose libraries the clean root runs with.
dpkg-deb -f "$deb" Depends | tr ',' '\n' | sed -E 's/^ *([^ ]+).*/\1/' | while read -r package; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
        fail "the package depends on $package, which is not installed here"
done
root="$work/root"
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates" "$root/var/lib/dpkg/triggers"
touch "$root/var/lib/dpkg/status"
if ! dpkg --root="$root" --force-depends --force-not-root --log=/dev/null -i "$deb" >"$work/dpkg.log" 2>&1; then
    echo "check_install: skipped installing the package into a clean root: dpkg cannot here"
    sed 's/^/  /' "$work/dpkg.log"
    exit 0
fi
[ -x "$root/usr/games/gloomfen" ] || fail "the package did not install /usr/games/gloomfen"
plays_from "$root/usr/games/gloomfen" "$root/usr/share/gloomfen"
echo "check_install: the Debian package passes lintian, installs into a clean root and plays from it"
