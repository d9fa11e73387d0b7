#!/usr/bin/env bash
# Builds the Debian source package in debian/ twice, with dpkg-buildpackage as a developer or
# a build daemon does, from two copies of the sources in different folders, and checks what
# apt would install: both builds give the same bytes; every file in its place with its mode and
# nothing else; the control fields, with the dependencies from dpkg-shlibdeps plus what the
# program reads at run time (Wine's fonts, Qt's translations); a package of debugging symbols;
# the installed metadata as the validators see it; and lintian's verdict, pedantic: no error,
# no warning but the one every first upload gets, and nothing about hardening.
# The builds skip the test suite (nocheck): this test is part of it.
set -u
source=$1
version=$2      # the project's version, which is the package's: it is its own upstream
appid=$3

for tool in dpkg-buildpackage dh dpkg-deb dpkg-shlibdeps file lintian appstreamcli \
            desktop-file-validate sha256sum; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed"; exit 1; }
done

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail=0
bad() { echo "FAIL: $*"; fail=1; }

# The sources as they are now, committed or not, without build folders.
copy_sources() {
  mkdir -p "$1"
  if git -C "$source" rev-parse --git-dir >/dev/null 2>&1; then
    (cd "$source" && git ls-files -z --cached --others --exclude-standard \
      | tar --null -T - --ignore-failed-read -cf - 2>/dev/null) | tar -xf - -C "$1"
  else
    (cd "$source" && tar --exclude='./build*' --exclude='./obj-*' -cf - .) | tar -xf - -C "$1"
  fi
}
# Two folders of different names and depths: nothing of either may end up in the package.
one="$scratch/one/nevguia"
two="$scratch/second/copy/of/the/sources/nevguia-$version"
copy_sources "$one"
copy_sources "$two"

build() {
  (cd "$1" && DEB_BUILD_OPTIONS="nocheck parallel=2" dpkg-buildpackage -us -uc -b -Pnocheck) \
    >"$1.log" 2>&1
}
build "$one" & first=$!
build "$two" & second=$!
ok=1
wait $first || { echo "FAIL: dpkg-buildpackage in $one"; tail -n 40 "$one.log"; ok=0; }
wait $second || { echo "FAIL: dpkg-buildpackage in $two"; tail -n 40 "$two.log"; ok=0; }
[ $ok -eq 1 ] || exit 1

arch=$(dpkg --print-architecture)
deb="$(dirname "$one")/nevguia_${version}_${arch}.deb"
dbgsym="$(dirname "$one")/nevguia-dbgsym_${version}_${arch}.deb"
changes="$(dirname "$one")/nevguia_${version}_${arch}.changes"
for f in "$deb" "$dbgsym" "$changes"; do
  [ -f "$f" ] || { echo "FAIL: no $(basename "$f"); the build made:"; ls "$(dirname "$one")"; exit 1; }
done
echo "built $(basename "$deb") and $(basename "$dbgsym")"

# The same bytes from both folders.
for f in "$deb" "$dbgsym"; do
  a=$(sha256sum <"$f" | cut -d' ' -f1)
  b=$(sha256sum <"$(dirname "$two")/$(basename "$f")" | cut -d' ' -f1)
  echo "sha256 $(basename "$f"): $a / $b"
  [ "$a" = "$b" ] || bad "$(basename "$f") differs between the two builds"
done

# Control fields.
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = nevguia ] || bad "Package is '$(field Package)'"
[ "$(field Version)" = "$version" ] || bad "Version is '$(field Version)'"
[ "$(field Architecture)" = "$arch" ] || bad "Architecture is '$(field Architecture)'"
[ "$(field Section)" = education ] || bad "Section is '$(field Section)'"
[ -n "$(field Maintainer)" ] || bad "no Maintainer"
depends=$(field Depends)
echo "Depends: $depends"
deps=$(printf '%s\n' "$depends" | tr ',|' '\n\n' | sed 's/^ *//; s/ .*//')
# Debian 13 renamed the libraries whose time_t grew to 64 bits (t64).
for dep in fonts-wine qt6-translations-l10n libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6; do
  printf '%s\n' "$deps" | grep -Fqx -e "$dep" -e "${dep}t64" || bad "Depends does not list $dep"
done
description=$(field Description)
printf '%s\n' "$description" | grep -q 'Nothing in it is' || bad "no English long description"
printf '%s\n' "$description" | grep -q 'Nada es real' || bad "no Spanish long description"
[ "$(dpkg-deb -f "$dbgsym" Package)" = nevguia-dbgsym ] || bad "no nevguia-dbgsym package"

# Contents: exactly these files, with these modes, all owned by root.
root="$scratch/root"
dpkg-deb -x "$deb" "$root"
expected="755 usr/bin/nevguia
644 usr/share/applications/$appid.desktop
644 usr/share/doc/nevguia/COPYING.fonts.gz
644 usr/share/doc/nevguia/changelog.gz
644 usr/share/doc/nevguia/copyright
644 usr/share/icons/hicolor/128x128/apps/nevguia.png
644 usr/share/icons/hicolor/16x16/apps/nevguia.png
644 usr/share/icons/hicolor/32x32/apps/nevguia.png
644 usr/share/icons/hicolor/48x48/apps/nevguia.png
644 usr/share/icons/hicolor/64x64/apps/nevguia.png
644 usr/share/lintian/overrides/nevguia
644 usr/share/man/es/man1/nevguia.1.gz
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
file -b "$root/usr/bin/nevguia" | grep -q '^ELF .*, stripped$' \
  || bad "program is not a stripped ELF file: $(file -b "$root/usr/bin/nevguia")"
for gz in usr/share/man/es/man1/nevguia.1.gz usr/share/man/man1/nevguia.1.gz \
          usr/share/doc/nevguia/changelog.gz; do
  gzip -t "$root/$gz" || bad "$gz is not gzip"
done
for png in "$root"/usr/share/icons/hicolor/*/apps/nevguia.png; do
  size=$(basename "$(dirname "$(dirname "$png")")")
  file -b "$png" | grep -q "^PNG image data, ${size/x/ x }," || bad "$png is not a $size PNG: $(file -b "$png")"
done
desktop-file-validate "$root/usr/share/applications/$appid.desktop" || bad "desktop-file-validate on the installed entry"
# The installed tree as a software centre reads it: metainfo, its desktop entry and the icon.
# AppStream 1.0 warns of a missing home page, which the project does not have (see
# check-metainfo.sh); lintian runs the same validator, so debian/nevguia.lintian-overrides
# names that warning.
lenient=()
as_version=$(appstreamcli --version | sed -n 's/^AppStream version: //p')
if [ "$(printf '%s\n' 1.0 "$as_version" | sort -V | head -n 1)" = 1.0 ]; then
  lenient=(--override=url-homepage-missing=pedantic)
fi
appstreamcli validate-tree --no-net "${lenient[@]}" "$root" || bad "appstreamcli validate-tree"
# Each manual page where man looks for it in its language.
LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$root/usr/share/man/es/man1/nevguia.1.gz" 2>/dev/null \
  | grep -q 'tutorial interactivo' || bad "the page in man/es/man1 is not the Spanish one"
LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$root/usr/share/man/man1/nevguia.1.gz" 2>/dev/null \
  | grep -qw 'interactive' || bad "the page in man/man1 is not the English one"

# lintian on the whole upload, every tag shown. A package no archive has seen yet closes no
# bug report; that warning is the only one allowed.
lintian_out=$(lintian -I -E --pedantic --tag-display-limit 0 "$changes" 2>&1)
lintian_status=$?
[ -n "$lintian_out" ] && printf 'lintian:\n%s\n' "$lintian_out"
[ $lintian_status -eq 0 ] || [ $lintian_status -eq 2 ] || bad "lintian exits with $lintian_status"
printf '%s\n' "$lintian_out" | grep -q '^E: ' && bad "lintian reports errors"
printf '%s\n' "$lintian_out" | grep '^W: ' | grep -qv ' initial-upload-closes-no-bugs' \
  && bad "lintian reports warnings"
printf '%s\n' "$lintian_out" | grep -q ' hardening-' && bad "lintian reports a hardening tag"

[ $fail -eq 0 ] && echo "ok: $(basename "$deb"), $(basename "$dbgsym")"
exit $fail
