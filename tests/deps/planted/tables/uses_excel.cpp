// forbidden: direction
#include "platform/core/excel/excel.h"
