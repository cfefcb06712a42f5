// Window methods may include the window class.
#include "app/form1_data.h"
namespace {
int Local() { return 1; }
}
void TForm1Data::N7Click() {}
