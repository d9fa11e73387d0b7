#!/usr/bin/env bash
# The AppStream metadata passes the validator without the network and without any issue above
# pedantic, names the release the project builds, and names no web address: the project has no
# site, and a validator with the network fails on every address it cannot reach.
set -u
metainfo=$1
version=$2
command -v appstreamcli >/dev/null || { echo "appstreamcli is not installed (appstream)"; exit 1; }
fail=0
appstreamcli validate --no-net --strict "$metainfo" || { echo "FAIL: appstreamcli validate"; fail=1; }
grep -q "<release version=\"$version\"" "$metainfo" || { echo "FAIL: no release $version"; fail=1; }
if grep -Eq '[a-z]+://' "$metainfo"; then
  echo "FAIL: names a web address:"; grep -En '[a-z]+://' "$metainfo"; fail=1
fi
exit $fail
