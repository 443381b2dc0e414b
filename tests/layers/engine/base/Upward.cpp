// Reaches up into a library that the ground does not link: reported.
#include "engine/base/Base.h"
#include "engine/top/Top.h"
