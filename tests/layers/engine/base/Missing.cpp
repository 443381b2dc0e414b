// A header that does not exist: reported.
#include "engine/base/Gone.h"
