#!/usr/bin/env bash
# Builds the Debian package from the build folder with cpack into a scratch folder, unpacks it
# with dpkg-deb and checks what apt would install: every file in its place with its mode and
# nothing else; the control fields, with the dependencies from dpkg-shlibdeps plus what the
# program reads at run time (Wine's fonts, Qt's translations); the installed metadata as the
# validators see it; and lintian's verdict (no error).
set -u
build=$1
version=$2      # upstream version, e.g. 1.5
release=$3      # Debian revision, e.g. 1
appid=$4

for tool in cpack dpkg-deb dpkg-shlibdeps file lintian appstreamcli desktop-file-validate; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed"; exit 1; }
done

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail=0
bad() { echo "FAIL: $*"; fail=1; }

if ! cpack -G DEB --config "$build/CPackConfig.cmake" -B "$scratch/out" >"$scratch/cpack.log" 2>&1; then
  echo "FAIL: cpack"; cat "$scratch/cpack.log"; exit 1
fi
arch=$(dpkg --print-architecture)
deb="$scratch/out/nevguia_${version}-${release}_${arch}.deb"
[ -f "$deb" ] || { echo "FAIL: no $(basename "$deb"); cpack made:"; ls "$scratch/out"; exit 1; }
echo "built $(basename "$deb")"

# Control fields.
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = nevguia ] || bad "Package is '$(field Package)'"
[ "$(field Version)" = "${version}-${release}" ] || bad "Version is '$(field Version)'"
[ "$(field Architecture)" = "$arch" ] || bad "Architecture is '$(field Architecture)'"
[ "$(field Section)" = education ] || bad "Section is '$(field Section)'"
[ -n "$(field Maintainer)" ] || bad "no Maintainer"
depends=$(field Depends)
echo "Depends: $depends"
deps=$(printf '%s\n' "$depends" | tr ',' '\n' | sed 's/^ *//; s/ .*//')
for dep in fonts-wine qt6-translations-l10n libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6; do
  printf '%s\n' "$deps" | grep -qx "$dep" || bad "Depends does not list $dep"
done
description=$(field Description)
printf '%s\n' "$description" | grep -q 'Nothing in it is' || bad "no English long description"
printf '%s\n' "$description" | grep -q 'Nada es real' || bad "no Spanish long description"

# Contents: exactly these files, with these modes, all owned by root.
root="$scratch/root"
dpkg-deb -x "$deb" "$root"
expected="755 usr/bin/nevguia
644 usr/share/applications/$appid.desktop
644 usr/share/doc/nevguia/COPYING.fonts
644 usr/share/doc/nevguia/changelog.Debian.gz
644 usr/share/doc/nevguia/copyright
644 usr/share/icons/hicolor/128x128/apps/nevguia.png
644 usr/share/icons/hicolor/16x16/apps/nevguia.png
644 usr/share/icons/hicolor/32x32/apps/nevguia.png
644 usr/share/icons/hicolor/48x48/apps/nevguia.png
644 usr/share/icons/hicolor/64x64/apps/nevguia.png
644 usr/share/man/man1/nevguia.1.gz
644 usr/share/metainfo/$appid.metainfo.xml"
actual=$(cd "$root" && find . -type f -printf '%m %P\n' | LC_ALL=C sort -k2)
if [ "$actual" != "$expected" ]; then
  bad "files in the package differ from the expected list:"
  diff <(printf '%s\n' "$expected") <(printf '%s\n' "$actual")
fi
odd_dirs=$(cd "$root" && find . -mindepth 1 -type d ! -perm 755 -printf '%m %P\n')
[ -z "$odd_dirs" ] || bad "folders not 755: $odd_dirs"
odd_owners=$(dpkg-deb -c "$deb" | awk '$2 != "root/root" { print $2, $6 }')
[ -z "$odd_owners" ] || bad "entries not owned by root: $odd_owners"

# The files themselves.
file -b "$root/usr/bin/nevguia" | grep -q '^ELF .* executable.*, stripped$' \
  || bad "program is not a stripped executable: $(file -b "$root/usr/bin/nevguia")"
for gz in usr/share/man/man1/nevguia.1.gz usr/share/doc/nevguia/changelog.Debian.gz; do
  gzip -t "$root/$gz" || bad "$gz is not gzip"
done
for png in "$root"/usr/share/icons/hicolor/*/apps/nevguia.png; do
  size=$(basename "$(dirname "$(dirname "$png")")")
  file -b "$png" | grep -q "^PNG image data, ${size/x/ x }," || bad "$png is not a $size PNG: $(file -b "$png")"
done
desktop-file-validate "$root/usr/share/applications/$appid.desktop" || bad "desktop-file-validate on the installed entry"
# The installed tree as a software centre reads it: metainfo, its desktop entry and the icon.
appstreamcli validate-tree --no-net "$root" || bad "appstreamcli validate-tree"

# lintian: errors fail; warnings and the rest are shown.
lintian_out=$(lintian --tag-display-limit 0 --display-info "$deb" 2>&1)
lintian_status=$?
[ -n "$lintian_out" ] && printf 'lintian:\n%s\n' "$lintian_out"
if [ $lintian_status -ne 0 ] || printf '%s\n' "$lintian_out" | grep -q '^E: '; then
  bad "lintian reports errors (status $lintian_status)"
fi

[ $fail -eq 0 ] && echo "ok: $(basename "$deb")"
exit $fail
