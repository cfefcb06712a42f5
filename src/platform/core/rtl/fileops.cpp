#include "platform/core/rtl/paths.h"
