#include "platform/core/rtl/textfile.h"
