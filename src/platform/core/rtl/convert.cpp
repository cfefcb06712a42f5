#include "platform/core/rtl/convert.h"
