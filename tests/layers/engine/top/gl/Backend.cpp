// Its own header, and through it `top`: allowed.
#include "engine/top/gl/Backend.h"
