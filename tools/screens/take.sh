#!/usr/bin/env bash
# Takes the reference screenshots of the running hospital in a real window
# (under Xvfb when there is no display), from three saves the soak tool
# writes: a new game with its first disease researched, a mid-game hospital
# (reception, GP surgery, laboratory, radiology, staff lounge and a ward), and
# the same hospital treating only diseases that end in the ward.
#
#   bash tools/screens/take.sh [OUT_DIR]     (default: build/default/screens)
#   bash tools/screens/take.sh --readme      the README's three small pictures in docs/screens
#                                            (made here, not kept in the repository)
#   BUILD=DIR bash tools/screens/take.sh ... a build folder other than build/default
#
# Then every view a player opens from the menu, in both languages, at
# 1280x720 and at 2400x1080 (20:9), over the running mid-game hospital.
#
# Every run uses a fixed step and seed, so the same commit gives the same
# pictures. Needs a built tree (bash tools/test.sh or cmake --build --preset default).
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${BUILD:-build/default}
readme=0
if [[ ${1:-} == --readme ]]; then
  readme=1
  shift
  # Debian's own Python, where python3-pil lives (not a python3 of a version manager)
  py=/usr/bin/python3
  [[ -x $py ]] || py=python3
  "$py" -c 'import PIL' 2>/dev/null || { echo "take.sh: --readme shrinks the pictures with python3-pil" >&2; exit 1; }
fi
out=${1:-$build/screens}
game=$build/game/hospital
soak=$build/tools/soak/hospital_soak
for f in "$game" "$soak"; do
  [[ -x $f ]] || { echo "take.sh: $f is missing; build first (cmake --build --preset default)" >&2; exit 1; }
done
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

run() {  # run NAME SAVE_DIR SECONDS SPEED [more options]; SIZE=WxH picks the window (default 1280x720)
  local name=$1 data=$2 seconds=$3 speed=$4 size=${SIZE:-1280x720}
  shift 4
  local copy="$work/run-$name"
  rm -rf "$copy" && cp -r "$data" "$copy"
  xvfb-run -a -s "-screen 0 ${size}x24" "$game" --data-dir "$copy" --seed 7 --fixed-dt 0.0333 \
    --window "$size" --speed "$speed" --seconds "$seconds" --screenshot "$out/$name.png" "$@" >"$out/$name.log" 2>&1
  echo "  $out/$name.png"
}

"$soak" --save-to "$work/early" >/dev/null
# the mid-game hospital also has off-duty staff for the staff views: "staff ROW UID" lines
"$soak" --save-to "$work/mid" --full --builds 3,4,5,9,20 \
  --diseases 1001,1002,1003,1004,1018,1022,1025,1030,1038 \
  --staff 1002,1005,1006,1001,2003,3010,1024,2001 >"$work/mid.staff"
uid_of() { awk -v row="$1" '$1 == "staff" && $2 == row { print $3; exit }' "$work/mid.staff"; }
# and "post BUILD UID" lines: the first member posted in each department
post_of() { awk -v build="$1" '$1 == "post" && $2 == build { print $3; exit }' "$work/mid.staff"; }
"$soak" --save-to "$work/ward" --full --builds 3,4,5,9,20 --diseases 1022,1025,1030 >/dev/null

if ((readme)); then
  # Three pictures at 1280x720, shrunk to 640x360 and cut to 256 colours so
  # the README stays light to open.
  out=$work/readme
  mkdir -p "$out" docs/screens
  echo "take.sh: README pictures:"
  run hospital "$work/mid" 60 1 --lang en
  run ward "$work/ward" 680 4 --look-at -15.5,-99 --lang en
  run equipment "$work/mid" 6 1 --lang en --open-view BuildInfoView:3
  "$py" - "$out" docs/screens hospital ward equipment <<'PY'
import os, sys
from PIL import Image
src, dst, names = sys.argv[1], sys.argv[2], sys.argv[3:]
for n in names:
    im = Image.open(os.path.join(src, n + ".png")).convert("RGB")
    im = im.resize((640, 360), Image.LANCZOS).quantize(colors=256, method=Image.MEDIANCUT, dither=Image.FLOYDSTEINBERG)
    path = os.path.join(dst, n + ".png")
    im.save(path, optimize=True)
    print(f"  {path} ({os.path.getsize(path) // 1024} KB)")
PY
  exit 0
fi

echo "take.sh: screenshots (1280x720):"
run early-20s "$work/early" 20 1
run early-60s "$work/early" 60 1
run mid-20s "$work/mid" 20 1
run mid-60s "$work/mid" 60 1
# the ward after eleven minutes of a busy day: beds taken, nurses at work,
# coin piles waiting, a patient complaining about the wait
run ward "$work/ward" 680 4 --look-at -15.5,-99

# The views, each opened over the mid-game hospital once it is up.
echo "take.sh: views (ch and en; 1280x720 and 2400x1080):"
views=(
  "hud:"                          # the main menu and the information bar alone
  "build:ManagementView"          # construction page
  "research:ManagementView:4"     # research page
  "departments:BuildView"
  "equipment:BuildInfoView:3"     # the GP surgery's equipment
  "ward:BuildInfoView:20"
  "levelup:HospitalUpView"
  "hiring:CardView"
  "hired:CardResultView:8016"     # one card, face down
  "staffcard:CardInfoView:8016"
  "staff:ManagementView:3"        # the Staff page
  "doctors:StaffListView:3"       # candidates for the GP surgery's post
  "staffinfo:StaffInfoView:$(post_of 3)"  # the GP surgery's doctor
  "nurses:NurseListView:$(post_of 3)"
  "staff-upgrade:StaffUpgradeView:$(uid_of 1002)"
  "staff-upstar:StaffUpstarView:$(uid_of 1005)"
  "staff-upstar-done:StaffUpstarSucceedView:$(uid_of 1006)"
  "training:TrainStaffView"
  "training-select:TrainStaffSelectView"
  "propaganda:ManagementView:2"   # the campaigns page
  "investor:TouZhiView"           # the investment offer
  "investment:TouZhiResultView:850"
  "shop:ShoppingView"
  "tasks:NewTaskView"
  "achievements:NewTaskView:2"
  "settings:SettingView"
)
for size in 1280x720 2400x1080; do
  for lang in ch en; do
    for v in "${views[@]}"; do
      name=${v%%:*} view=${v#*:}
      opts=(--lang "$lang")
      [[ -n $view ]] && opts+=(--open-view "$view")
      SIZE=$size run "view-$name-$lang-$size" "$work/mid" 6 1 "${opts[@]}"
    done
  done
  # the menu with its red dots lit: the advert dot comes with the poll after 23 s
  for lang in ch en; do
    SIZE=$size run "view-menu-dots-$lang-$size" "$work/mid" 26 1 --lang "$lang" --ads always
  done
done
