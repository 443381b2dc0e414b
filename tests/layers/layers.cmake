# A small tree for the layer check's own test: `base` is the ground, `top`
# links it, `backend` (the folder engine/top/gl) links `top`.
set(HR_LAYER_TARGETS base top backend)
set(HR_FOLDERS_base engine/base)
set(HR_REACH_base "")
set(HR_FOLDERS_top engine/top)
set(HR_REACH_top base)
set(HR_FOLDERS_backend engine/top/gl)
set(HR_REACH_backend top base)
