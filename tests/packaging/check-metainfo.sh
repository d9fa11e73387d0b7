#!/usr/bin/env bash
# The AppStream metadata passes the validator without the network and without any issue above
# pedantic, names the release the project builds, and names no web address: the project has no
# site, and a validator with the network fails on every address it cannot reach.
set -u
metainfo=$1
version=$2
command -v appstreamcli >/dev/null || { echo "appstreamcli is not installed (appstream)"; exit 1; }
fail=0
# AppStream 1.0 warns of every desktop application without a home page; the project has none,
# and an address that does not exist would be worse. That one warning is pedantic here, and
# only while the metadata names no home page (AppStream before 1.0 has no such tag).
lenient=()
as_version=$(appstreamcli --version | sed -n 's/^AppStream version: //p')
if [ "$(printf '%s\n' 1.0 "$as_version" | sort -V | head -n 1)" = 1.0 ] \
   && ! grep -q '<url type="homepage">' "$metainfo"; then
  lenient=(--override=url-homepage-missing=pedantic)
fi
appstreamcli validate --no-net --strict "${lenient[@]}" "$metainfo" || { echo "FAIL: appstreamcli validate"; fail=1; }
grep -q "<release version=\"$version\"" "$metainfo" || { echo "FAIL: no release $version"; fail=1; }
if grep -Eq '[a-z]+://' "$metainfo"; then
  echo "FAIL: names a web address:"; grep -En '[a-z]+://' "$metainfo"; fail=1
fi
exit $fail
