// Its own header: allowed.
#include "engine/base/Base.h"
