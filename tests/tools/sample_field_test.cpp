// The sample field: its geological model, and the LA files it writes, read back here with a
// minimal reader of the LA layout.

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "field/logs.h"
#include "field/model.h"
#include "field/output.h"
#include "support/temp_drives.h"

namespace fs = std::filesystem;
using field::Field;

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

// --- a minimal LA reader: 496-byte header, records of 40 curves by 62 big-endian singles ---

float FloatAt(const std::string& bytes, std::size_t at) {
    std::uint32_t u = 0;
    for (int i = 0; i < 4; ++i) u = (u << 8) | static_cast<unsigned char>(bytes[at + i]);
    return std::bit_cast<float>(u);
}

struct ReadBack {
    std::vector<std::string> names;  // the 20 slots as stored
    float start = 0, end = 0, step = 0;
    long count = 0;
    std::size_t records = 0;
    std::vector<std::vector<float>> positions;  // [position - 1][sample], every sample of the records
};

ReadBack Read(const std::string& bytes) {
    ReadBack r;
    for (int k = 0; k < 20; ++k) r.names.push_back(bytes.substr(168 + 4 * k, 4));
    r.start = FloatAt(bytes, 248);
    r.end = FloatAt(bytes, 252);
    r.step = FloatAt(bytes, 256);
    r.count = static_cast<long>((static_cast<double>(r.end) - r.start) / r.step);
    r.records = (bytes.size() - 496) / 9920;
    r.positions.assign(40, {});
    for (std::size_t rec = 0; rec < r.records; ++rec)
        for (int p = 0; p < 40; ++p)
            for (int i = 0; i < 62; ++i)
                r.positions[p].push_back(FloatAt(bytes, 496 + rec * 9920 + (p * 62 + i) * 4));
    return r;
}

std::string Slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::string bytes(fs::file_size(path), '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return bytes;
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

TEST_P(SampleFieldModel, WellsLieAlongALineWithNeighbourNames) {
    const Field& f = model;
    ASSERT_GE(f.wells.size(), 6u);
    ASSERT_LE(f.wells.size(), 8u);
    std::set<std::string> seen;
    for (std::size_t i = 0; i < f.wells.size(); ++i) {
        const field::Well& w = f.wells[i];
        SCOPED_TRACE(w.name);
        EXPECT_TRUE(seen.insert(w.name).second);
        // The neighbour search passes over names shorter than 7 and needs three parts.
        EXPECT_GE(w.name.size(), 7u);
        EXPECT_EQ(Parts(w.name).size(), 3u);
        EXPECT_EQ(w.FileStem(), Lower(w.name));
        // Map window: Zzbx - 34500 to the right, Hzby - 8500 down, one unit a pixel.
        EXPECT_GT(w.x - 34500, 0);
        EXPECT_LT(w.x - 34500, 1900);
        EXPECT_GT(w.y - 8500, 0);
        EXPECT_LT(w.y - 8500, 1000);
        if (i == 0) continue;
        const field::Well& prev = f.wells[i - 1];
        EXPECT_GT(w.along - prev.along, 150);
        EXPECT_LT(w.along - prev.along, 400);
        EXPECT_NEAR(std::hypot(w.x - prev.x, w.y - prev.y), w.along - prev.along, 40);
        // Next wells count as neighbours: part 1 equal and part 2 or part 3 equal.
        const auto a = Parts(prev.name), b = Parts(w.name);
        EXPECT_EQ(a[0], b[0]);
        EXPECT_TRUE(a[1] == b[1] || a[2] == b[2]);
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
            if (static_cast<int>(k) == f.pinchOutUnit) EXPECT_LE(w.tops[k], w.tops[k + 1]);
            else EXPECT_LT(w.tops[k], w.tops[k + 1]) << f.units[k].Label();
            EXPECT_EQ(w.tops[k], std::round(w.tops[k] * 100) / 100);  // centimetres
        }
        EXPECT_GT(w.tops.front(), 100.0);  // unit loads drop tops at 100 m and above
        // About 1,000 to 1,500 m, with room above the first top and below the last base.
        EXPECT_GT(w.start, 980.f);
        EXPECT_LT(w.end, 1540.f);
        EXPECT_GT(w.end - w.start, 450.f);
        EXPECT_LT(w.start, w.tops.front() - 10);
        EXPECT_GT(w.end, w.tops.back() + 10);
        // Fits the neighbour loaders' 20,000-row well records with the last record's padding.
        EXPECT_LE(lawriter::SampleCountOf(w.start, w.end, field::kDepthStep) + 61, 20000);
    }
}

TEST_P(SampleFieldModel, OneUnitPinchesOutBetweenTwoWells) {
    const Field& f = model;
    ASSERT_GE(f.pinchOutUnit, 0);
    EXPECT_EQ(f.units[f.pinchOutUnit].facies, field::Facies::Sand);
    int before = 0, after = 0;
    for (std::size_t i = 0; i < f.wells.size(); ++i) {
        const double t = f.Thickness(static_cast<int>(i), f.pinchOutUnit);
        SCOPED_TRACE(f.wells[i].name);
        if (f.wells[i].along < f.pinchOutAlong) {
            EXPECT_GT(t, 0.0);
            ++before;
        } else {
            EXPECT_EQ(t, 0.0);
            EXPECT_EQ(f.UnitAt(static_cast<int>(i), f.wells[i].tops[f.pinchOutUnit]), f.pinchOutUnit + 1);
            ++after;
        }
        if (i > 0 && f.wells[i].along <= f.pinchOutAlong) {  // thins toward the pinch-out
            EXPECT_LT(t, f.Thickness(static_cast<int>(i) - 1, f.pinchOutUnit));
        }
    }
    EXPECT_GE(before, 2);
    EXPECT_GE(after, 2);
    // Every other unit is present in every well.
    for (std::size_t k = 0; k < f.units.size(); ++k) {
        if (static_cast<int>(k) == f.pinchOutUnit) continue;
        for (std::size_t i = 0; i < f.wells.size(); ++i)
            EXPECT_GT(f.Thickness(static_cast<int>(i), static_cast<int>(k)), 0.5) << f.units[k].Label();
    }
}

TEST_P(SampleFieldModel, ThicknessAndDepthChangeSmoothlyBetweenNextWells) {
    const Field& f = model;
    for (std::size_t k = 0; k < f.units.size(); ++k) {
        if (static_cast<int>(k) == f.pinchOutUnit) continue;
        double lo = 1e9, hi = 0;
        for (std::size_t i = 0; i < f.wells.size(); ++i) {
            const double t = f.Thickness(static_cast<int>(i), static_cast<int>(k));
            lo = std::min(lo, t);
            hi = std::max(hi, t);
            if (i > 0) {
                EXPECT_LT(std::abs(t - f.Thickness(static_cast<int>(i) - 1, static_cast<int>(k))),
                          0.3 * f.units[k].thickness + 0.02) << f.units[k].Label();
            }
        }
        EXPECT_GT(hi - lo, 0.0) << f.units[k].Label() << " does not vary at all";
    }
    for (std::size_t i = 1; i < f.wells.size(); ++i)
        EXPECT_LT(std::abs(f.wells[i].tops.front() - f.wells[i - 1].tops.front()), 10.0);
}

TEST(SampleFieldSeed, SameSeedSameFieldOtherSeedOtherField) {
    const Field a = field::BuildField(7), b = field::BuildField(7), c = field::BuildField(8);
    ASSERT_EQ(a.wells.size(), b.wells.size());
    for (std::size_t i = 0; i < a.wells.size(); ++i) {
        EXPECT_EQ(a.wells[i].tops, b.wells[i].tops);
        EXPECT_EQ(a.wells[i].along, b.wells[i].along);
        EXPECT_EQ(a.wells[i].sandFraction, b.wells[i].sandFraction);
    }
    EXPECT_EQ(field::SynthesizeLog(a, 3).curves, field::SynthesizeLog(b, 3).curves);
    EXPECT_NE(field::SynthesizeLog(a, 3).curves, field::SynthesizeLog(c, 3).curves);
    EXPECT_NE(a.wells[1].tops, c.wells[1].tops);
    // The well names and the unit column are the field's, whatever the seed.
    for (std::size_t i = 0; i < a.wells.size(); ++i) EXPECT_EQ(a.wells[i].name, c.wells[i].name);
    ASSERT_EQ(a.units.size(), c.units.size());
    EXPECT_EQ(a.pinchOutUnit, c.pinchOutUnit);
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
        batch.insert(w.name + ".la");
        neighbour.insert(Lower(w.name) + ".la");
    }
    // The unit table beside the LA files, and the batch's fixed copy.
    batch.insert({"daa073.DBF", "daaa073-2018.DBF"});
    neighbour.insert("daa073.DBF");
    EXPECT_EQ(FilesIn(BatchFolder(drives.Root())), batch);
    EXPECT_EQ(FilesIn(NeighbourFolder(drives.Root())), neighbour);
    EXPECT_EQ(written.size(), 2 * f.wells.size() + 3);
    // The batch copy and the neighbour copy of a well are the same file.
    for (const field::Well& w : f.wells)
        EXPECT_EQ(Slurp(BatchFolder(drives.Root()) / (w.name + ".la")),
                  Slurp(NeighbourFolder(drives.Root()) / (Lower(w.name) + ".la")));
}

TEST_F(SampleFieldFiles, SameSeedGivesTheSameBytes) {
    field::WriteField(field::BuildField(kSeed));
    const Field again = field::BuildField(kSeed);
    for (std::size_t i = 0; i < again.wells.size(); ++i) {
        const int w = static_cast<int>(i);
        const std::string name = again.wells[i].name + ".la";
        EXPECT_EQ(Slurp(BatchFolder(drives.Root()) / name),
                  lawriter::LaFileBytes(field::LaContent(again, w, field::SynthesizeLog(again, w))))
            << name;
    }
    const Field other = field::BuildField(kSeed + 1);
    EXPECT_NE(Slurp(BatchFolder(drives.Root()) / (other.wells[0].name + ".la")),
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
        const std::string bytes = Slurp(BatchFolder(drives.Root()) / (w.name + ".la"));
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
    const std::string bytes = Slurp(NeighbourFolder(drives.Root()) / "x3-1-21.la");
    const field::Field five = field::BuildField(5);
    EXPECT_EQ(bytes, lawriter::LaFileBytes(field::LaContent(five, 0, field::SynthesizeLog(five, 0))));

    EXPECT_NE(std::system((program + " --seed x" + quiet).c_str()), 0);
}

TEST_F(SampleFieldFiles, ProgramWritesIntoAMissingRoot) {
    const fs::path root = drives.Root() / "fresh";
    setenv("STRATCORR_DRIVES", root.c_str(), 1);
    EXPECT_EQ(std::system((std::string(MAKE_FIELD_PROGRAM) + " >/dev/null 2>&1").c_str()), 0);
    EXPECT_EQ(FilesIn(BatchFolder(root)).size(), TheField().wells.size() + 2);  // and the two unit tables
    setenv("STRATCORR_DRIVES", drives.Root().c_str(), 1);
}

}  // namespace
