// Its own header and the ground's: allowed.
#include "engine/top/Top.h"

#include "engine/base/Base.h"
