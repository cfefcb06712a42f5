#include "platform/core/rtl/stringlist.h"
