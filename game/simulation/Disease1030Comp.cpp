// Disease 1030 has no look of its own; see the header.
#include "game/simulation/Disease1030Comp.h"
