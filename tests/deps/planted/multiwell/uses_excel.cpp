// The multi-well subsystem drives workbooks.
#include "platform/core/excel/excel.h"
#include "unitcorr/match_state.h"
