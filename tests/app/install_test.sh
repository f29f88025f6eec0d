#!/usr/bin/env bash
# cmake --install into a fresh prefix: the installed program runs from
# another folder, plays a level headless, and its desktop entry and
# AppStream file are valid.
#   install_test.sh BUILD_DIR
set -euo pipefail
build=$1
prefix=$(mktemp -d)
elsewhere=$(mktemp -d)
trap 'rm -rf "$prefix" "$elsewhere"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
cd "$elsewhere"
"$prefix/bin/railhop" --version | grep -q '^railhop '
"$prefix/bin/railhop" --autopilot --headless --level 1 | grep -q '^level 1 train 1: stars 3'
for size in 64 128 256; do
  test -s "$prefix/share/icons/hicolor/${size}x${size}/apps/org.railhop.Railhop.png"
done
desktop-file-validate "$prefix/share/applications/org.railhop.Railhop.desktop"
appstreamcli validate --no-net --pedantic "$prefix/share/metainfo/org.railhop.Railhop.metainfo.xml" >/dev/null
echo "installed and run from $prefix"
