// The windows see everything.
#include <QWidget>
#include "app/form1_data.h"
#include "multiwell/fault_view/form3_data.h"
