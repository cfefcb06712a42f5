// The windows see everything.
#include <QWidget>
#include "app/form1_data.h"
#include "multiwell/form3_data.h"
