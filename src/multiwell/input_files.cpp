// Readability of chosen files and the messages about refused input.
#include "multiwell/input_files.h"

#include <fstream>

#include "platform/core/rtl/paths.h"
#include "platform/core/ui/dialogs.h"

namespace multiwell {

// Tests whether a chosen file can be read and words the messages about refused input. The test
// reads no data, and its stream closes on return, so a caller opens the file again to read it.
bool CanOpenForReading(const std::string& path) {
    if (!rtl::FileExists(path)) return false;
    std::ifstream file(rtl::HostPath(path), std::ios::binary);
    return file.is_open();
}

void ShowCannotOpen(const std::string& path) {
    ui::MessageBox("无法打开文件：" + path, "信息提示", ui::MB_OK | ui::MB_ICONERROR);
}

void ShowLeftOut(const std::string& what, int capacity, int leftOut) {
    ui::MessageBox(what + "最多 " + std::to_string(capacity) + " 口井，另有 " + std::to_string(leftOut) + " 口井未列入",
                   "信息提示", ui::MB_OK | ui::MB_ICONWARNING);
}

}  // namespace multiwell
