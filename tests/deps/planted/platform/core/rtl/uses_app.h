#pragma once
// forbidden: direction
#include "app/form1_data.h"
