// The program: takes no arguments, creates the windows, runs until the main window closes.
#include "gui/windows.h"

int main(int argc, char** argv) {
    vcl::TApplication application(argc, argv);
    return gui::RunProgram(application);
}
