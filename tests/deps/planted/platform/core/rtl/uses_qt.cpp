// forbidden: qt
#include <QString>
