#!/usr/bin/env bash
# Installs the build into a temporary prefix and starts the installed game
# headless for 90 frames from an unrelated working folder; it must find its
# assets beside itself, not in the build or source tree.
#   install_check.sh BUILD_DIR
set -euo pipefail
build=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
prefix=$tmp/prefix
cmake --install "$build" --prefix "$prefix" >"$tmp/install.log"

id=org.hospitalrounds.HospitalRounds
for f in bin/hospital share/applications/$id.desktop share/metainfo/$id.metainfo.xml \
         share/icons/hicolor/scalable/apps/$id.svg share/icons/hicolor/48x48/apps/$id.png \
         share/icons/hicolor/256x256/apps/$id.png share/man/man6/hospital.6.gz \
         share/hospital-rounds/assets/Data share/hospital-rounds/assets/Scenes; do
  [[ -e $prefix/$f ]] || { echo "install_check: $f was not installed" >&2; exit 1; }
done
# the generated pictures and sounds are installed too
for pattern in '*.wav' '*.png'; do
  n=$(find "$prefix/share/hospital-rounds/assets" -name "$pattern" | wc -l)
  (( n > 0 )) || { echo "install_check: no $pattern under share/hospital-rounds/assets" >&2; exit 1; }
done

mkdir -p "$tmp/elsewhere"
cd "$tmp/elsewhere"
status=0
"$prefix/bin/hospital" --headless --frames 90 --fixed-dt 0.0333 --seed 1 --data-dir "$tmp/data" \
  >"$tmp/run.log" 2>&1 || status=$?
if (( status != 0 )); then
  echo "install_check: the installed game exited with status $status" >&2
  cat "$tmp/run.log" >&2
  exit 1
fi
log=$tmp/data/hospital.log
grep -q "assets from $prefix/share/hospital-rounds/assets" "$log" || {
  echo "install_check: the installed game did not load its installed assets:" >&2
  cat "$log" >&2
  exit 1
}
grep -q "stopped after 90 frames" "$log" || { echo "install_check: the game did not run 90 frames" >&2; cat "$log" >&2; exit 1; }
if grep -Ei "missing|not found|cannot load" "$log" >&2; then
  echo "install_check: the installed game missed something (above)" >&2
  exit 1
fi
echo "install_check: installed into $prefix and ran 90 frames headless from $tmp/elsewhere"
