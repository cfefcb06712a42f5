// forbidden: direction
#include <QWidget>
#include "tables/unit_tables.h"
