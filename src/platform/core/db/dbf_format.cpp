#include "platform/core/db/dbf_format.h"
