// forbidden: plain
#include "tables/unit_tables.h"
#include "app/form1_data.h"
namespace tables {
// Uses nothing from either header, so the includes stand alone.
int Rows() { return 0; }
}
