#include "platform/core/rtl/datetime.h"
