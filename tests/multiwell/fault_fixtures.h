#pragma once
// Fixtures of the fault command tests: the windows with scripted dialogs in a temporary drives
// root, unit tables written byte by byte and workbooks written by openpyxl.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "multiwell/windows_fixture.h"
#include "platform/core/rtl/gbk.h"
#include "platform/core/rtl/strings.h"
#include "platform/core/ui/dialogs.h"
#include "support/dbf_bytes.h"
#include "support/python.h"
#include "support/temp_drives.h"

namespace faulttest {

namespace fs = std::filesystem;

// n records of one well: units S11, S12, ... with tops 1000, 1010, ... (text "1000.00").
inline void AddWell(std::vector<testsupport::DbfUnitRecord>& records, const std::string& jh, int n, int firstTop = 1000) {
    for (int i = 0; i < n; ++i)
        records.push_back({jh, std::to_string(i + 1), "S1", std::to_string(i + 1), std::to_string(firstTop + 10 * i) + ".00", ""});
}

// The expected report file: UTF-8 text with "\n", stored as GBK with CRLF.
inline std::string FileText(const std::string& utf8) {
    return rtl::Utf8ToGbk(rtl::StringReplace(utf8, "\n", "\r\n", rtl::rfReplaceAll));
}

class FaultCommands : public testsupport::MultiwellWindows {
protected:
    void SetUp() override {
        MultiwellWindows::SetUp();
        ui::SetDialogs(&dialogs);
    }
    void TearDown() override {
        ui::SetDialogs(nullptr);
        MultiwellWindows::TearDown();
    }
    // A unit table at d/<relative>; its host path.
    std::string Table(const std::string& relative, const std::vector<testsupport::DbfUnitRecord>& records) {
        const fs::path path = drives.Host("d/" + relative);
        std::vector<testsupport::DbfUnitRecord> gbk = records;
        for (auto& r : gbk) r.jh = rtl::Utf8ToGbk(r.jh);
        testsupport::WriteBytes(path, testsupport::DbfBytes(testsupport::UnitTableSpec(gbk)));
        return path.string();
    }
    // An .xlsx workbook at d/<relative> holding "row,column,text" cells; its host path.
    std::string Workbook(const std::string& relative, const std::vector<std::string>& cells) {
        const fs::path path = drives.Host("d/" + relative);
        std::vector<std::string> args{path.string()};
        args.insert(args.end(), cells.begin(), cells.end());
        const testsupport::PythonResult made = testsupport::RunPython("cells_workbook_make.py", args);
        EXPECT_EQ(made.exitCode, 0) << made.output;
        return path.string();
    }
    fs::path ReportFolder() const { return drives.Root() / "d" / "Quarlow" / "断层识别"; }
    std::vector<std::string> Reports() const {
        std::vector<std::string> names;
        if (fs::exists(ReportFolder()))
            for (const auto& e : fs::directory_iterator(ReportFolder())) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    std::string RawReport(const std::string& name) const { return testsupport::ReadBytes(ReportFolder() / name); }
    std::string Report(const std::string& name) const { return rtl::GbkToUtf8(RawReport(name)); }
    std::vector<std::string> Image1Texts() { return f6.Image("Image1")->Recording().Texts(); }

    testsupport::TempDrives drives;
    ui::headless::ScriptedDialogs dialogs;
};

}  // namespace faulttest
