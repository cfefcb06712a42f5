#include "platform/core/rtl/floatfmt.h"
