// The unit table index against a plain scan of the table from its first record.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "multiwell/faults/fault_unit_index.h"
#include "platform/core/db/table.h"
#include "platform/core/rtl/exceptions.h"
#include "platform/core/rtl/strings.h"
#include "support/dbf_bytes.h"
#include "support/temp_drives.h"

namespace {

using testsupport::DbfUnitRecord;

// The first block of `name` by a scan from the first record: labels, top texts and the score.
struct TPlainBlock {
    std::vector<std::string> labels, tops;
    // Number of records in the block whose top text is longer than two characters.
    int score = 0;
    bool found = false;
};

// Serves as the reference for the index, so it uses nothing but the table itself. The table's
// names are lower-cased before the comparison, so the name must be passed in lower case.
TPlainBlock PlainBlock(const std::string& path, const std::string& name) {
    db::TTable t;
    t.TableName = path;
    t.Open();
    TPlainBlock block;
    t.First();
    while (!t.Eof() && rtl::LowerCase(t.FieldByName("JH")->AsString()) != name) t.Next();
    // Ends at the first record of another well, so a later block of the same name is left out.
    while (!t.Eof() && rtl::LowerCase(t.FieldByName("JH")->AsString()) == name) {
        block.found = true;
        block.labels.push_back(t.FieldByName("YCZMC")->AsString() + t.FieldByName("DYMC")->AsString());
        const std::string top = t.FieldByName("DYDS")->AsString();
        block.tops.push_back(top);
        if (top.size() > 2) ++block.score;
        t.Next();
    }
    t.Close();
    return block;
}

TEST(UnitIndex, BlocksAgreeWithAPlainScan) {
    testsupport::TempDrives drives;
    std::vector<DbfUnitRecord> r = {
        {"A1-1-1", "1", "S1", "1", "1000.50", ""}, {"a1-1-1", "2", "S1", "2", "0", ""},
        {"a1-1-1", "3", "S1", "3", "", ""},         {"b2-2-2", "1", "P1", "1a", "12", ""},
        {"A1-1-1", "1", "X", "9", "1.00", ""},      // a second block of a1-1-1: not its block
        {"", "1", "S1", "1", "1000.00", ""},        {"c3-3-3", "1", "", "", "1200.00", ""},
    };
    // The seven names take turns, so no two neighbouring records share one. Each name's block is a
    // single record, and its many later records must not be added to it.
    for (int i = 0; i < 230; ++i) r.push_back({"d4-4-" + std::to_string(i % 7), "1", "G2", "1", "900.25", ""});
    const std::string path = drives.Host("d/t.DBF").string();
    testsupport::WriteBytes(path, testsupport::DbfBytes(testsupport::UnitTableSpec(r, true)));
    const multiwell::TUnitIndex index = multiwell::TUnitIndex::Read(path);
    // A name that no record has, for which the index must return null.
    std::set<std::string> names{"zz-9-9"};
    for (const DbfUnitRecord& u : r) names.insert(rtl::LowerCase(u.jh));
    for (const std::string& name : names) {
        const TPlainBlock plain = PlainBlock(path, name);
        const multiwell::TUnitBlock* block = index.Block(name);
        // Both sides must agree on absence too. This also proves that a1-1-1 has a block before
        // the pointer is dereferenced after the loop.
        ASSERT_EQ(block != nullptr, plain.found) << name;
        if (!block) continue;
        std::vector<std::string> labels, tops;
        for (const multiwell::TUnitRecord& u : block->records) {
            labels.push_back(u.label);
            tops.push_back(u.top);
        }
        EXPECT_EQ(labels, plain.labels) << name;
        EXPECT_EQ(tops, plain.tops) << name;
        EXPECT_EQ(block->score, plain.score) << name;
    }
    // The block has three records, but those with a top of 0 or an empty top drop out, which
    // leaves S1 + 1 at 1000.50. That depth is exact in a float, so it can be compared for
    // equality.
    const multiwell::TDatedUnits dated = multiwell::DatedUnits(*index.Block("a1-1-1"), 195, path, "a1-1-1");
    EXPECT_EQ(dated.labels, std::vector<std::string>{"S11"});
    EXPECT_EQ(dated.tops, std::vector<float>{1000.5f});
}

TEST(UnitIndex, ATableWithoutAFieldIsRefused) {
    testsupport::TempDrives drives;
    testsupport::DbfSpec spec;
    // The two label columns, YCZMC and DYMC, are left out while the record itself is well formed,
    // so reading must throw because of the columns and not return an index without labels.
    spec.columns = {{"JH", 'C', 16}, {"DYDS", 'N', 10, 2}};
    spec.records = {{{"a1-1-1", "1000.00"}}};
    const std::string path = drives.Host("d/t.DBF").string();
    testsupport::WriteBytes(path, testsupport::DbfBytes(spec));
    EXPECT_THROW(multiwell::TUnitIndex::Read(path), rtl::Exception);
}

}  // namespace
