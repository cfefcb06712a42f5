#pragma once
// forbidden: direction
#include "unitcorr/kernels.h"
