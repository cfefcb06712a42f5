// forbidden: plain
#include "multiwell/lists_and_map/form6_data.h"
namespace multiwell {
// A free function, not a window method, though the file includes form6_data.h.
int Wells() { return 0; }
}
