#pragma once
// A test suite on the sample field: the field is written once into temporary drives for the
// suite, and each test drives a headless main window over it.

#include <gtest/gtest.h>

#include <cstddef>

#include "app/main_window.h"
#include "field/model.h"
#include "field/output.h"
#include "support/temp_drives.h"

namespace layercorr::testing {

class FieldSuite : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        drives_ = new testsupport::TempDrives;
        field::WriteField(Field());
    }
    static void TearDownTestSuite() {
        delete drives_;
        drives_ = nullptr;
    }
    static const field::Field& Field() {
        static const field::Field f = field::BuildField(2018);
        return f;
    }
    static const field::Well& Well(const char* name) {
        return Field().wells[static_cast<std::size_t>(Field().FindWell(name))];
    }

    static inline testsupport::TempDrives* drives_ = nullptr;
    ui::headless::ScriptedDialogs dialogs;
    testapp::MainWindow window;
    TForm1Data& f = *window.form;
};

}  // namespace layercorr::testing
