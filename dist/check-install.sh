#!/usr/bin/env bash
# Installs the build the way a player gets it and checks that the result stands on its own:
#   check-install.sh prefix  BUILD SOURCE ID   cmake --install into a temporary prefix
#   check-install.sh package BUILD SOURCE ID   the Debian package, unpacked into a temporary root
# The menu entry and the software-centre file are validated, the package goes through lintian,
# and the installed game runs headless for 60 frames with the source tree hidden (a private
# mount namespace puts an empty folder over it), so a build that only works because the
# source's assets/ is still lying around fails here.
set -euo pipefail
mode=$1 build=$(realpath "$2") source=$(realpath "$3") id=$4
work=$(mktemp -d /tmp/pellway-install.XXXXXX)
trap 'rm -rf "$work"' EXIT

case $mode in
  prefix)
    cmake --install "$build" --prefix "$work/root/usr" >/dev/null
    ;;
  package)
    (cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/deb" >/dev/null)
    deb=$(ls "$work"/deb/*.deb)
    # Errors fail; warnings are printed for the packager to read.
    lintian --fail-on error --suppress-tags package-section-games-but-has-usr-bin "$deb"
    dpkg-deb -x "$deb" "$work/root"
    dpkg-deb -f "$deb" Depends | grep -q libsdl2 || { echo "package depends on no SDL library"; exit 1; }
    ;;
  *)
    echo "usage: check-install.sh prefix|package BUILD SOURCE APPSTREAM-ID"; exit 2 ;;
esac

root=$work/root/usr
desktop-file-validate "$root/share/applications/$id.desktop"
appstreamcli validate --no-net --pedantic "$root/share/metainfo/$id.metainfo.xml"
for size in 16 24 32 48 64 128 256 512; do
  icon=$root/share/icons/hicolor/${size}x${size}/apps/$id.png
  file "$icon" | grep -q "PNG image data, $size x $size" || { echo "icon $icon is not a $size x $size PNG"; exit 1; }
done
for page in man6/pellway-tubes.6 man1/pellway-solve.1 man1/pellway-generate.1 man1/pellway-level-table.1; do
  # Any troff warning (a bad macro, a broken escape) fails the page.
  warnings=$(zcat "$root/share/man/$page.gz" | LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l - 2>&1 >/dev/null || true)
  [ -z "$warnings" ] || { echo "$page: $warnings"; exit 1; }
done

# The sanitizer build reads its leak suppressions from the source tree, which is about to vanish.
if [[ ${LSAN_OPTIONS:-} =~ suppressions=([^:]*) ]]; then
  cp "${BASH_REMATCH[1]}" "$work/lsan.supp"
  LSAN_OPTIONS=${LSAN_OPTIONS/${BASH_REMATCH[1]}/$work/lsan.supp}
  export LSAN_OPTIONS
fi
# Root gets a private mount namespace directly; a plain user gets one inside a user namespace.
ns=(unshare -m)
if ! "${ns[@]}" true 2>/dev/null; then
  ns=(unshare -r -m)
  if ! "${ns[@]}" true 2>/dev/null; then
    echo "SKIP: no private mount namespace here (unshare refused), so the source tree cannot be hidden"
    exit 77
  fi
fi
# The prefix a default build looks in last is hidden as well: only the installed copy may answer.
hide="mount -t tmpfs none '$source'"
[ -d /usr/local/share/pellway-tubes ] && hide+=" && mount -t tmpfs none /usr/local/share/pellway-tubes"
"${ns[@]}" sh -c "$hide && exec '$root/games/pellway-tubes' --headless --frames 60 \
  --user-dir '$work/user' --report '$work/report.json'"
if grep -Eq 'No assets folder|missing|Missing|Exception' "$work/report.json"; then
  echo "the installed game did not find all of its content:"; cat "$work/report.json"; exit 1
fi
grep -q '"frames": *60' "$work/report.json" || { echo "the run did not last 60 frames"; cat "$work/report.json"; exit 1; }
echo "installed $mode run: 60 frames, every resource found"
