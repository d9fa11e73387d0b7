#!/usr/bin/env bash
# The AppStream metadata passes the validator without the network and without any issue above
# pedantic, and names the release the project builds.
set -u
metainfo=$1
version=$2
command -v appstreamcli >/dev/null || { echo "appstreamcli is not installed (appstream)"; exit 1; }
fail=0
appstreamcli validate --no-net --strict "$metainfo" || { echo "FAIL: appstreamcli validate"; fail=1; }
grep -q "<release version=\"$version\"" "$metainfo" || { echo "FAIL: no release $version"; fail=1; }
exit $fail
