// The spreadsheet layer stands on the run-time layer.
#include "platform/core/rtl/strings.h"
#include "platform/core/excel/workbook_data.h"
