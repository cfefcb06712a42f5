#include "platform/core/rtl/dirscan.h"
