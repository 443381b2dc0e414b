// Above the ground: allowed to use it.
#pragma once

#include "engine/base/Base.h"
