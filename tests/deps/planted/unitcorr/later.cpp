// forbidden: direction
#include "multiwell/lists_and_map/form6_data.h"
