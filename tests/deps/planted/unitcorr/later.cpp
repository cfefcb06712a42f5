// forbidden: direction
#include "multiwell/form6_data.h"
