#include "platform/core/rtl/filenames.h"
