#include "platform/core/rtl/fpcheck.h"
