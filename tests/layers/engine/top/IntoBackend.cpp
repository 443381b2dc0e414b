// A header of the deeper folder that another library owns: reported, though
// the folder sits inside this library's own.
#include "engine/top/gl/Backend.h"
