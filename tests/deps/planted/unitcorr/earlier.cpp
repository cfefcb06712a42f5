// Later subsystems reach earlier ones.
#include "tables/unit_tables.h"
#include "wells/la_reader.h"
