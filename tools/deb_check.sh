#!/usr/bin/env bash
# Builds the .deb, lists it, runs lintian on it, then installs it with apt in a
# clean Debian 12 chroot (made once with debootstrap, kept in CHROOT) and starts
# the game from its menu entry's Exec line, in a real X window (Xvfb on the
# host, its socket shared with the chroot) for 90 frames.
#
#   bash tools/deb_check.sh [BUILD_DIR] [CHROOT]   (default build/default, /var/tmp/hr-bookworm)
#
# Needs root, debootstrap and the Debian mirror (for the chroot), lintian and
# dpkg-dev (dpkg-shlibdeps: the declared library dependencies). Not part of CI.
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build/default}")
root=${2:-/var/tmp/hr-bookworm}
out=$build/deb-check
mkdir -p "$out"

echo "deb_check: packing"
(cd "$build" && cpack -G DEB >"$out/cpack.log")
deb=$(ls -t "$build"/hospital-rounds_*.deb | head -1)
echo "deb_check: $deb ($(du -k "$deb" | cut -f1) KB)"
dpkg-deb --info "$deb" | tee "$out/info.txt" | grep -E "Package|Version|Depends|Section"
dpkg-deb --contents "$deb" >"$out/contents.txt"
echo "deb_check: $(wc -l <"$out/contents.txt") entries, listed in $out/contents.txt"
if command -v lintian >/dev/null; then
  lintian --tag-display-limit 0 "$deb" >"$out/lintian.txt" 2>&1 || true
  echo "deb_check: lintian: $(grep -c '^E:' "$out/lintian.txt" || true) errors, $(grep -c '^W:' "$out/lintian.txt" || true) warnings (in $out/lintian.txt)"
fi

if [[ ! -x $root/usr/bin/apt-get ]]; then
  echo "deb_check: making a clean Debian 12 chroot in $root"
  debootstrap --variant=minbase bookworm "$root" >"$out/debootstrap.log" 2>&1
fi
# a fresh copy of the clean chroot for every check
work=$(mktemp -d /var/tmp/hr-deb-XXXXXX)
mounted=()
cleanup() {
  local busy=0
  for m in "${mounted[@]}"; do umount "$m" 2>/dev/null || umount -l "$m" 2>/dev/null || true; done
  for m in "${mounted[@]}"; do mountpoint -q "$m" && busy=1; done
  [[ -n ${xvfb:-} ]] && kill "$xvfb" 2>/dev/null || true
  # never delete through a bind mount of the host's /dev or /proc
  if ((busy)); then echo "deb_check: $work still has mounts; left in place" >&2
  else rm -rf --one-file-system "$work"; fi
}
trap cleanup EXIT
cp -a "$root/." "$work/"
cp "$deb" "$work/tmp/"
mount --bind /proc "$work/proc" && mounted+=("$work/proc")
mount --bind /dev "$work/dev" && mounted+=("$work/dev")
cp /etc/resolv.conf "$work/etc/resolv.conf"
echo "deb_check: apt install ./$(basename "$deb") in the chroot"
chroot "$work" apt-get update -q >"$out/apt.log" 2>&1
chroot "$work" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q "/tmp/$(basename "$deb")" >>"$out/apt.log" 2>&1
tail -1 "$out/apt.log"

# the menu entry's command, as a desktop would run it
exec_line=$(sed -n 's/^Exec=//p' "$work/usr/share/applications/org.hospitalrounds.HospitalRounds.desktop")
echo "deb_check: menu entry runs '$exec_line'"
display=:$((90 + RANDOM % 100))
mkdir -p "$work/tmp/.X11-unix"
Xvfb "$display" -screen 0 1280x720x24 -nolisten tcp >"$out/xvfb.log" 2>&1 &
xvfb=$!
sleep 2
mount --bind /tmp/.X11-unix "$work/tmp/.X11-unix" && mounted+=("$work/tmp/.X11-unix")
status=0
chroot "$work" env -i HOME=/root DISPLAY="$display" PATH=/usr/bin:/bin SDL_AUDIODRIVER=dummy \
  $exec_line --frames 90 --screenshot /tmp/menu-start.png >"$out/run.log" 2>&1 || status=$?
cp "$work/root/.local/share/hospital-rounds/hospital.log" "$out/hospital.log" 2>/dev/null || true
[[ -f $work/tmp/menu-start.png ]] && cp "$work/tmp/menu-start.png" "$out/"
echo "deb_check: the game exited with status $status; its log:"
grep -E "assets from|window|GL back end|stopped after|ERROR|error" "$out/hospital.log" || cat "$out/run.log"
exit "$status"
