/*
 * Pins how a path is split into folder, name and extension, and how its extension is exchanged.
 * The tests work on text alone and create no files. In the split cases, folder and name joined
 * again give the path.
 */
#include "platform/core/rtl/filenames.h"

#include <gtest/gtest.h>

namespace {

using namespace rtl;

// The folder keeps its last separator and the extension keeps its dot; a part that is absent is an
// empty string.
struct Parts {
    const char* path;
    const char* name;
    const char* folder;
    const char* ext;
};

TEST(FileNames, SplitOnBothSeparators) {
    const Parts cases[] = {
        {"D:\\data\\W1-2.la", "W1-2.la", "D:\\data\\", ".la"},
        {"/home/u/drives/d/data/W1-2.la", "W1-2.la", "/home/u/drives/d/data/", ".la"},
        {"D:\\data/mixed\\daa074.DBF", "daa074.DBF", "D:\\data/mixed\\", ".DBF"},
        {"W1.txt", "W1.txt", "", ".txt"},
        {"D:\\data\\", "", "D:\\data\\", ""},
        {"D:\\v1.2\\well", "well", "D:\\v1.2\\", ""},  // a '.' in a folder is no extension
        {"/a.b/c", "c", "/a.b/", ""},
        {"D:\\data\\a.b.c", "a.b.c", "D:\\data\\", ".c"},
        {"D:\\data\\name.", "name.", "D:\\data\\", "."},
        {"D:\\data\\.hidden", ".hidden", "D:\\data\\", ".hidden"},
        {"D:\\井号\\小层.dbf", "小层.dbf", "D:\\井号\\", ".dbf"},
        {"", "", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ExtractFileName(c.path), c.name) << c.path;
        EXPECT_EQ(ExtractFilePath(c.path), c.folder) << c.path;
        EXPECT_EQ(ExtractFileExt(c.path), c.ext) << c.path;
    }
}

// The old extension goes with its dot, so "W1." becomes "W1.la". Where the name has no dot the new
// one is appended: in D:\v1.2\well the only dot belongs to the folder.
TEST(FileNames, ChangeFileExt) {
    struct Case {
        const char* path;
        const char* ext;
        const char* expected;
    };
    const Case cases[] = {
        {"D:\\data\\W1.txt", ".dbf", "D:\\data\\W1.dbf"},
        {"D:\\data\\W1", ".dbf", "D:\\data\\W1.dbf"},
        {"D:\\data\\W1.txt", "", "D:\\data\\W1"},
        {"/d/a.b.c", "", "/d/a.b"},  // only the last extension goes
        {"D:\\v1.2\\well", ".la", "D:\\v1.2\\well.la"},
        {"/v1.2/well", ".la", "/v1.2/well.la"},
        {"井号.xls", ".txt", "井号.txt"},
        {"W1.", ".la", "W1.la"},
        {"", ".la", ".la"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ChangeFileExt(c.path, c.ext), c.expected) << c.path << " + " << c.ext;
}

}  // namespace
