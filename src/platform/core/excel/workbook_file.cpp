/*
 * Turns a file into workbook data, choosing the reader by the file's first bytes: a zip signature,
 * a compound-document signature, or neither. The name matters only in the last case, where a
 * workbook extension turns a file that would be read as text into a refusal. The file is read
 * whole into memory first, and an rtl::Exception raised on the way comes out as one EExcelError
 * that names the path.
 */
#include "platform/core/excel/workbook_file.h"

#include <cstdio>
#include <memory>
#include <string>

#include "platform/core/excel/text_workbook.h"
#include "platform/core/excel/xls_process.h"
#include "platform/core/excel/xlsx_edit.h"
#include "platform/core/excel/xlsx_workbook.h"
#include "platform/core/rtl/filenames.h"
#include "platform/core/rtl/paths.h"
#include "platform/core/rtl/strings.h"

namespace excel {
namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

bool NamedAsWorkbook(std::string_view path) {
    std::string extension = rtl::LowerCase(rtl::ExtractFileExt(path));
    return extension == ".xlsx" || extension == ".xlsm" || extension == ".xls";
}

}  // namespace

std::string ReadWorkbookBytes(const std::string& hostPath) {
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(hostPath.c_str(), "rb"));
    if (!file) throw EWorkbookFormat("the file cannot be opened");
    std::string bytes;
    char buffer[65536];
    for (;;) {
        std::size_t got = std::fread(buffer, 1, sizeof buffer, file.get());
        if (got == 0) break;
        if (bytes.size() + got > static_cast<std::size_t>(kMaxWorkbookFileBytes))
            throw EWorkbookFormat("the file is larger than 64 MB");
        bytes.append(buffer, got);
    }
    // fread returns 0 at the end and on an error alike, so without this test a failed read would
    // pass for a shorter file.
    if (std::ferror(file.get())) throw EWorkbookFormat("the file cannot be read");
    return bytes;
}

std::shared_ptr<WorkbookData> ReadWorkbookFile(std::string_view path) {
    try {
        std::string hostPath = rtl::HostPath(path);
        std::string bytes = ReadWorkbookBytes(hostPath);
        if (bytes.starts_with("PK")) {
            // The reader has to run before the editor is built, because the editor takes the bytes
            // by move.
            auto book = std::make_shared<WorkbookData>(ReadXlsxWorkbook(bytes));
            book->editor = std::make_shared<XlsxEditor>(hostPath, std::move(bytes));
            return book;
        }
        // The child opens the file again by its path; the bytes read here only serve to recognize
        // the signature.
        if (bytes.starts_with("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"))
            return std::make_shared<WorkbookData>(ReadXlsWorkbookInChild(hostPath));
        if (NamedAsWorkbook(path)) throw EWorkbookFormat("not a workbook");
        return std::make_shared<WorkbookData>(ReadTextWorkbook(bytes));
    } catch (const rtl::Exception& error) {
        throw EExcelError("'" + std::string(path) + "': cannot be read as a workbook (" + error.Message() + ")");
    }
}

}  // namespace excel
