// The back end above `top`.
#pragma once

#include "engine/top/Top.h"
