#include "platform/core/db/table.h"
