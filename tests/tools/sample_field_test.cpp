// The sample field: its geological model, and the LA files it writes, read back here with a
// minimal reader of the LA layout.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "field/faults.h"
#include "field/logs.h"
#include "field/model.h"
#include "field/output.h"
#include "la_read_back.h"
#include "support/temp_drives.h"

namespace fs = std::filesystem;
using field::Field;
using fieldtest::Read;
using fieldtest::ReadBack;
using testsupport::ReadBytes;

namespace {

constexpr std::uint64_t kSeed = 2018;

const Field& TheField() {
    static const Field f = field::BuildField(kSeed);
    return f;
}

// The model's properties hold for any seed, not only the default one.
class SampleFieldModel : public testing::TestWithParam<std::uint64_t> {
protected:
    void SetUp() override { model = field::BuildField(GetParam()); }
    const field::Well& Named(const std::string& name) const {
        const int i = model.FindWell(name);
        EXPECT_GE(i, 0) << name;
        return model.wells.at(static_cast<std::size_t>(std::max(i, 0)));
    }
    double Thickness(const std::string& well, int unit) const { return model.Thickness(model.FindWell(well), unit); }
    Field model;
};

std::vector<std::string> Parts(const std::string& name) {
    std::vector<std::string> parts;
    std::string part;
    for (char c : name) {
        if (c == '-') {
            parts.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    parts.push_back(part);
    return parts;
}

std::string WellName(int row, int column) { return "N8-" + std::to_string(row) + "-" + std::to_string(column); }

// Two next wells of the grid: west and east in a row, or north and south in a column.
struct NextWells {
    std::string first, second;
    bool inRow;
};

std::vector<NextWells> AllNextWells() {
    std::vector<NextWells> pairs;
    for (int row = 1; row <= 5; ++row)
        for (int column = 21; column <= 25; ++column) {
            if (column < 25) pairs.push_back({WellName(row, column), WellName(row, column + 1), true});
            if (row < 5) pairs.push_back({WellName(row, column), WellName(row + 1, column), false});
        }
    return pairs;
}

std::set<std::string> FilesIn(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.insert(e.path().filename().string());
    return names;
}

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

fs::path BatchFolder(const fs::path& root) { return root / "d" / "Tessmark" / "测井数据" / "2018" / "曲线"; }
fs::path NeighbourFolder(const fs::path& root) { return root / "d" / "Tessmark" / "曲线"; }

// ------------------------------------------------------------------------------------------

// 25 wells N8-r-c, rows 1 to 5 and columns 21 to 25, in the order of their names.
TEST_P(SampleFieldModel, WellsStandOnAFiveByFiveGridInNameOrder) {
    std::vector<std::string> expected;
    for (int row = 1; row <= 5; ++row)
        for (int column = 21; column <= 25; ++column) expected.push_back(WellName(row, column));
    std::vector<std::string> names;
    for (const field::Well& w : model.wells) names.push_back(w.name);
    ASSERT_EQ(names, expected);

    for (const field::Well& w : model.wells) {
        SCOPED_TRACE(w.name);
        EXPECT_EQ(WellName(w.row, w.column), w.name);
        EXPECT_EQ(w.FileStem(), Lower(w.name));
        // The neighbour search passes over names shorter than 7 and splits them into three parts.
        EXPECT_GE(w.name.size(), 7u);
        EXPECT_EQ(Parts(w.name).size(), 3u);
        // The well map takes names holding "N8" (not "N7") and draws Zzbx - 34500 to the right,
        // Hzby - 8500 down, one unit a pixel: the whole grid lies on the map.
        EXPECT_NE(w.name.find("N8"), std::string::npos);
        EXPECT_EQ(w.name.find("N7"), std::string::npos);
        EXPECT_GT(w.x - 34500, 0);
        EXPECT_LT(w.x - 34500, 2000);
        EXPECT_GT(w.y - 8500, 0);
        EXPECT_LT(w.y - 8500, 2000);
    }
}

// Next wells of a row or a column lie 210 to 280 m apart; rows run southwards (Hzby grows down
// the map) and columns eastwards.
TEST_P(SampleFieldModel, NextWellsLie210To280MetresApart) {
    for (const NextWells& pair : AllNextWells()) {
        const field::Well &a = Named(pair.first), &b = Named(pair.second);
        SCOPED_TRACE(a.name + " to " + b.name);
        const double along = pair.inRow ? b.x - a.x : b.y - a.y;
        const double across = pair.inRow ? b.y - a.y : b.x - a.x;
        EXPECT_GT(along, 0);
        EXPECT_LT(std::abs(across), 20);
        EXPECT_GE(std::hypot(along, across), 210);
        EXPECT_LE(std::hypot(along, across), 280);
    }
}

// By the neighbour search's name rule (part 1 equal, and part 2 or part 3 equal) a well's
// neighbours are the other wells of its row and its column.
TEST_P(SampleFieldModel, NeighboursByNameAreTheWellsOfTheSameRowAndColumn) {
    for (const field::Well& w : model.wells) {
        const auto p = Parts(Lower(w.name));
        std::set<std::string> found, expected;
        for (const field::Well& other : model.wells) {
            const auto q = Parts(Lower(other.name));
            if (other.name != w.name && p[0] == q[0] && (p[1] == q[1] || p[2] == q[2])) found.insert(other.name);
        }
        for (int k = 1; k <= 5; ++k)
            if (k != w.row) expected.insert(WellName(k, w.column));
        for (int k = 21; k <= 25; ++k)
            if (k != w.column) expected.insert(WellName(w.row, k));
        EXPECT_EQ(found, expected) << w.name;
    }
}

TEST_P(SampleFieldModel, UnitsCarryTheMarkerLabelsInOrder) {
    const Field& f = model;
    std::set<std::string> labels;
    for (const field::Unit& u : f.units) {
        EXPECT_TRUE(labels.insert(u.Label()).second) << u.Label();
        EXPECT_FALSE(u.group.empty());
        EXPECT_FALSE(u.name.empty());
    }
    EXPECT_LE(f.units.size(), 196u);  // a saved unit table has 196 rows
    // The markers the unit correlation anchors on, top to bottom.
    int last = -1;
    for (const char* marker : {"S11", "JCJC", "S37", "P27a", "G110b", "G120"}) {
        const int k = f.FindUnit(marker);
        EXPECT_GT(k, last) << marker;
        last = k;
    }
    EXPECT_EQ(f.FindUnit("S11"), 0);
    EXPECT_EQ(f.units[f.FindUnit("JCJC")].group, "JC");
    EXPECT_EQ(f.units[f.FindUnit("P27a")].name, "7a");
}

TEST_P(SampleFieldModel, TopsDeepenDownEachWellInsideTheLoggedInterval) {
    const Field& f = model;
    for (std::size_t i = 0; i < f.wells.size(); ++i) {
        const field::Well& w = f.wells[i];
        SCOPED_TRACE(w.name);
        ASSERT_EQ(w.tops.size(), f.units.size() + 1);
        for (std::size_t k = 0; k < f.units.size(); ++k) {
            if (static_cast<int>(k) == f.pinchOut.unit || field::CutByFault(f, w, static_cast<int>(k)))
                EXPECT_LE(w.tops[k], w.tops[k + 1]);
            else EXPECT_LT(w.tops[k], w.tops[k + 1]) << f.units[k].Label();
            EXPECT_EQ(w.tops[k], std::round(w.tops[k] * 100) / 100);  // centimetres
        }
        EXPECT_GT(w.tops.front(), 100.0);  // unit loads drop tops at 100 m and above
        // About 940 m to 1,450 m, with room above the first top and below the last base.
        EXPECT_GT(w.start, 900.f);
        EXPECT_LT(w.end, 1500.f);
        EXPECT_GT(w.end - w.start, 450.f);
        EXPECT_LT(w.start, w.tops.front() - 10);
        EXPECT_GT(w.end, w.tops.back() + 10);
        // Fits the neighbour loaders' 20,000-row well records with the last record's padding.
        EXPECT_LE(lawriter::SampleCountOf(w.start, w.end, field::kDepthStep) + 61, 20000);
    }
}

// The neighbour vote takes the marker only above 1,050 m, within 5 m of the top found for it,
// and scans the new well from its row 200 with windows of up to 70 rows either side.
TEST_P(SampleFieldModel, EveryWellsJcjcLiesAbove1050Metres) {
    const int jc = model.FindUnit("JCJC");
    ASSERT_GE(jc, 0);
    for (const field::Well& w : model.wells) {
        SCOPED_TRACE(w.name);
        EXPECT_LT(w.tops[jc] + 5.0, 1050.0);
        EXPECT_GT(w.tops[jc], w.start + (200 + 70) * 0.05);
    }
}

// S23 pinches out between N8-3-23 and N8-3-24, next wells of one row: present and thinning
// eastwards in the columns 21 to 23, absent in the columns 24 and 25.
TEST_P(SampleFieldModel, S23PinchesOutBetweenTwoWellsOfOneRow) {
    const Field& f = model;
    ASSERT_EQ(f.pinchOut.unit, f.FindUnit("S23"));
    EXPECT_EQ(f.units[f.pinchOut.unit].facies, field::Facies::Sand);
    EXPECT_EQ(f.pinchOut.lastWellWithUnit, "N8-3-23");
    EXPECT_EQ(f.pinchOut.firstWellWithout, "N8-3-24");
    for (int row = 1; row <= 5; ++row) {
        for (int column = 21; column <= 25; ++column) {
            const std::string name = WellName(row, column);
            SCOPED_TRACE(name);
            const double t = Thickness(name, f.pinchOut.unit);
            if (column <= 23) {
                EXPECT_GT(t, 0.0);
                EXPECT_GT(f.pinchOut.Distance(Named(name)), 0.0);
            } else {
                EXPECT_EQ(t, 0.0);
                EXPECT_LE(f.pinchOut.Distance(Named(name)), 0.0);
                const int w = f.FindWell(name);
                EXPECT_EQ(f.UnitAt(w, f.wells[w].tops[f.pinchOut.unit]), f.pinchOut.unit + 1);
            }
            if (column > 21 && column <= 23) {  // thins toward the edge
                EXPECT_LT(t, Thickness(WellName(row, column - 1), f.pinchOut.unit));
            }
        }
    }
    // Every other unit is present in every well a fault has not cut it out of.
    for (std::size_t k = 0; k < f.units.size(); ++k) {
        if (static_cast<int>(k) == f.pinchOut.unit) continue;
        for (std::size_t i = 0; i < f.wells.size(); ++i)
            if (!field::CutByFault(f, f.wells[i], static_cast<int>(k)))
                EXPECT_GT(f.Thickness(static_cast<int>(i), static_cast<int>(k)), 0.5) << f.units[k].Label();
    }
}

TEST_P(SampleFieldModel, ThicknessAndDepthChangeSmoothlyBetweenNextWells) {
    const Field& f = model;
    const std::vector<NextWells> pairs = AllNextWells();
    for (std::size_t k = 0; k < f.units.size(); ++k) {
        if (static_cast<int>(k) == f.pinchOut.unit) continue;
        double lo = 1e9, hi = 0;
        for (const auto& [a, b, inRow] : pairs) {
            if (field::CutByFault(f, Named(a), static_cast<int>(k)) || field::CutByFault(f, Named(b), static_cast<int>(k)))
                continue;
            const double ta = Thickness(a, static_cast<int>(k)), tb = Thickness(b, static_cast<int>(k));
            lo = std::min({lo, ta, tb});
            hi = std::max({hi, ta, tb});
            EXPECT_LT(std::abs(ta - tb), 0.3 * f.units[k].thickness + 0.02) << f.units[k].Label() << " " << a << " " << b;
        }
        EXPECT_GT(hi - lo, 0.0) << f.units[k].Label() << " does not vary at all";
    }
    for (const auto& [a, b, inRow] : pairs) EXPECT_LT(std::abs(Named(a).tops.front() - Named(b).tops.front()), 10.0);
}

TEST(SampleFieldSeed, SameSeedSameFieldOtherSeedOtherField) {
    const Field a = field::BuildField(7), b = field::BuildField(7), c = field::BuildField(8);
    ASSERT_EQ(a.wells.size(), b.wells.size());
    for (std::size_t i = 0; i < a.wells.size(); ++i) {
        EXPECT_EQ(a.wells[i].tops, b.wells[i].tops);
        EXPECT_EQ(a.wells[i].x, b.wells[i].x);
        EXPECT_EQ(a.wells[i].y, b.wells[i].y);
        EXPECT_EQ(a.wells[i].sandFraction, b.wells[i].sandFraction);
    }
    EXPECT_EQ(field::SynthesizeLog(a, 3).curves, field::SynthesizeLog(b, 3).curves);
    EXPECT_NE(field::SynthesizeLog(a, 3).curves, field::SynthesizeLog(c, 3).curves);
    EXPECT_NE(a.wells[1].tops, c.wells[1].tops);
    EXPECT_NE(a.wells[1].x, c.wells[1].x);
    // The well names and the unit column are the field's, whatever the seed.
    for (std::size_t i = 0; i < a.wells.size(); ++i) EXPECT_EQ(a.wells[i].name, c.wells[i].name);
    ASSERT_EQ(a.units.size(), c.units.size());
    EXPECT_EQ(a.pinchOut.unit, c.pinchOut.unit);
}

INSTANTIATE_TEST_SUITE_P(Seeds, SampleFieldModel, testing::Values(kSeed, 1u, 77u, 123456789u));

// --- the written files ---

class SampleFieldFiles : public testing::Test {
protected:
    testsupport::TempDrives drives;
};

TEST_F(SampleFieldFiles, AreNamedAndPlacedWhereTheSystemLooks) {
    EXPECT_TRUE(field::DrivesRootIsEmpty());
    const Field& f = TheField();
    const std::vector<std::string> written = field::WriteField(f);
    EXPECT_FALSE(field::DrivesRootIsEmpty());

    std::set<std::string> batch, neighbour;
    for (const field::Well& w : f.wells) {
        batch.insert({w.name + ".la", w.name + ".DBF"});  // its LA file and small-layer table
        neighbour.insert({Lower(w.name) + ".la", Lower(w.name) + ".dbf"});  // the latter for the fault view
    }
    // The unit table beside the LA files, the batch's fixed copy and the well coordinate table.
    batch.insert({"daa073.DBF", "daaa073-2018.DBF", "井位坐标.DBF"});
    neighbour.insert("daa073.DBF");
    EXPECT_EQ(FilesIn(BatchFolder(drives.Root())), batch);
    EXPECT_EQ(FilesIn(NeighbourFolder(drives.Root())), neighbour);
    // Besides the tables, the S11 reference file of the layer database; and the fault view's
    // copies of the LA files and the unit table.
    EXPECT_EQ(written.size(), 5 * f.wells.size() + 6);
    // The batch copy, the neighbour copy and the fault view's copy of a well are the same file.
    const std::filesystem::path picked = drives.Root() / "d/Quarlow/测井数据/测井数据";
    for (const field::Well& w : f.wells) {
        const std::string la = ReadBytes(BatchFolder(drives.Root()) / (w.name + ".la"));
        EXPECT_EQ(la, ReadBytes(NeighbourFolder(drives.Root()) / (Lower(w.name) + ".la")));
        EXPECT_EQ(la, ReadBytes(picked / Lower(w.name) / (Lower(w.name) + ".la")));
    }
    EXPECT_TRUE(std::filesystem::is_regular_file(picked / "daa073.dbf"));
}

TEST_F(SampleFieldFiles, SameSeedGivesTheSameBytes) {
    field::WriteField(field::BuildField(kSeed));
    const Field again = field::BuildField(kSeed);
    for (std::size_t i = 0; i < again.wells.size(); ++i) {
        const int w = static_cast<int>(i);
        const std::string name = again.wells[i].name + ".la";
        EXPECT_EQ(ReadBytes(BatchFolder(drives.Root()) / name),
                  lawriter::LaFileBytes(field::LaContent(again, w, field::SynthesizeLog(again, w))))
            << name;
    }
    const Field other = field::BuildField(kSeed + 1);
    EXPECT_NE(ReadBytes(BatchFolder(drives.Root()) / (other.wells[0].name + ".la")),
              lawriter::LaFileBytes(field::LaContent(other, 0, field::SynthesizeLog(other, 0))));
}

TEST_F(SampleFieldFiles, ReadBackHeaderAndCurvesInTheirRanges) {
    const Field& f = TheField();
    field::WriteField(f);
    struct Range { const char* name; float lo, hi; };
    const Range ranges[] = {
        {"RMN", 1, 500}, {"RML", 1, 500}, {"RLLD", 1, 500}, {"RLLS", 1, 500}, {"AC", 200, 450},
        {"GR", 20, 150}, {"MSFL", 1, 500}, {"SP", -80, 0}, {"DEN", 2.0f, 2.7f}, {"HAC", 200, 450},
        {"R25", 1, 500},
    };
    for (const field::Well& w : f.wells) {
        SCOPED_TRACE(w.name);
        const std::string bytes = ReadBytes(BatchFolder(drives.Root()) / (w.name + ".la"));
        const ReadBack r = Read(bytes);
        EXPECT_EQ((bytes.size() - 496) % 9920, 0u);
        EXPECT_EQ(r.step, 0.05f);
        EXPECT_EQ(r.start, w.start);
        EXPECT_EQ(r.end, w.end);
        EXPECT_EQ(r.records, static_cast<std::size_t>((r.count + 61) / 62));
        for (int k = 0; k < 20; ++k) EXPECT_EQ(r.names[k], k < 11 ? (std::string(ranges[k].name) + "    ").substr(0, 4) : "    ");

        for (int p = 0; p < 40; ++p) {
            for (std::size_t j = 0; j < r.positions[p].size(); ++j) {
                const float v = r.positions[p][j];
                if (p >= 11 || static_cast<long>(j) >= r.count) {  // unnamed positions and padding
                    ASSERT_EQ(v, 0.0f) << "position " << p + 1 << " sample " << j;
                } else {
                    ASSERT_TRUE(v >= ranges[p].lo && v <= ranges[p].hi && v != 0.0f)
                        << ranges[p].name << " = " << v << " at sample " << j;
                }
            }
        }
        // Not a constant: every curve moves over the log.
        for (int p = 0; p < 11; ++p) {
            const auto [lo, hi] = std::minmax_element(r.positions[p].begin(), r.positions[p].begin() + r.count);
            EXPECT_GT(*hi - *lo, 0.02f * (ranges[p].hi - ranges[p].lo)) << ranges[p].name;
        }
    }
}

// Sands read low GR, low density and, above the oil-water contact, high resistivity.
TEST_F(SampleFieldFiles, SandsAndShalesShowTheirCharacter) {
    const Field& f = TheField();
    enum { RLLD = 2, GR = 5, DEN = 8 };
    for (std::size_t i = 0; i < f.wells.size(); ++i) {
        const field::WellLog log = field::SynthesizeLog(f, static_cast<int>(i));
        SCOPED_TRACE(f.wells[i].name);
        double sum[2][3] = {}, n[2] = {};
        for (int j = 0; j < log.count; ++j) {
            const double z = log.start + j * 0.05;
            if (z >= f.oilWaterContact) break;
            const int k = f.UnitAt(static_cast<int>(i), z);
            if (k < 0 || k >= static_cast<int>(f.units.size())) continue;
            const field::Unit& u = f.units[k];
            const auto sand = f.SandBody(static_cast<int>(i), k);
            int kind = -1;
            if (u.facies == field::Facies::Sand && z > sand.top + 0.6 && z < sand.base - 0.6) kind = 0;
            const double top = f.wells[i].tops[k], base = f.wells[i].tops[k + 1];
            if (u.facies == field::Facies::Shale && z > top + 0.6 && z < top + 0.4 * (base - top)) kind = 1;
            if (kind < 0) continue;
            sum[kind][0] += log.curves[GR][j];
            sum[kind][1] += log.curves[DEN][j];
            sum[kind][2] += std::log(log.curves[RLLD][j]);
            n[kind] += 1;
        }
        ASSERT_GT(n[0], 200);
        ASSERT_GT(n[1], 200);
        const double grSand = sum[0][0] / n[0], grShale = sum[1][0] / n[1];
        const double denSand = sum[0][1] / n[0], denShale = sum[1][1] / n[1];
        const double rtSand = std::exp(sum[0][2] / n[0]), rtShale = std::exp(sum[1][2] / n[1]);
        EXPECT_LT(grSand, 60);
        EXPECT_GT(grShale, 90);
        EXPECT_LT(denSand, 2.3);
        EXPECT_GT(denShale, 2.4);
        EXPECT_GT(rtSand, 3 * rtShale);
        EXPECT_GT(rtSand, 20);
    }
}

// make_field itself: refuses a drives root that is not empty unless --force.
TEST_F(SampleFieldFiles, ProgramRefusesANonEmptyRootWithoutForce) {
    const std::string program = MAKE_FIELD_PROGRAM;
    const std::string quiet = " >/dev/null 2>&1";
    testsupport::WriteBytes(drives.Root() / "note.txt", "x");
    EXPECT_NE(std::system((program + quiet).c_str()), 0);
    EXPECT_FALSE(fs::exists(drives.Root() / "d"));

    EXPECT_EQ(std::system((program + " --force --seed 5" + quiet).c_str()), 0);
    const std::string bytes = ReadBytes(NeighbourFolder(drives.Root()) / "n8-1-21.la");
    const field::Field five = field::BuildField(5);
    EXPECT_EQ(bytes, lawriter::LaFileBytes(field::LaContent(five, 0, field::SynthesizeLog(five, 0))));

    EXPECT_NE(std::system((program + " --seed x" + quiet).c_str()), 0);
}

TEST_F(SampleFieldFiles, ProgramWritesIntoAMissingRoot) {
    const fs::path root = drives.Root() / "fresh";
    setenv("STRATCORR_DRIVES", root.c_str(), 1);
    EXPECT_EQ(std::system((std::string(MAKE_FIELD_PROGRAM) + " >/dev/null 2>&1").c_str()), 0);
    // The LA files, the small-layer tables, the unit tables and the coordinates.
    EXPECT_EQ(FilesIn(BatchFolder(root)).size(), 2 * TheField().wells.size() + 3);
    setenv("STRATCORR_DRIVES", drives.Root().c_str(), 1);
}

}  // namespace
