/*
 * Synthesizes a well's curves from the geological model. RockAt turns a depth into shale volume,
 * porosity and saturation, SynthesizeLog converts these into ideal tool readings, Smooth blurs
 * them to each tool's resolution, and noise, calibration and range limits follow in that order.
 * Resistivities stay logarithmic until the noise has been added. Textures are seeded per unit and
 * shared by all wells, while noise and calibration are seeded per well.
 */
#include "field/logs.h"

#include <algorithm>
#include <cmath>

#include "field/random.h"
#include "la/la_writer.h"

namespace field {

// Final limits for each curve, indexed like Curve, so the entries must keep that order.
const std::array<CurveRange, 11> kCurveRanges = {{
    {"RMN", 1, 500},   {"RML", 1, 500},  {"RLLD", 1, 500}, {"RLLS", 1, 500},
    {"AC", 200, 450},  {"GR", 20, 150},  {"MSFL", 1, 500}, {"SP", -80, -0.5f},
    {"DEN", 2.0f, 2.7f}, {"HAC", 200, 450}, {"R25", 1, 500},
}};

namespace {

// Index into the point responses, the tool table and kCurveRanges alike; a new or moved curve must
// change in all of them together.
enum Curve { RMN, RML, RLLD, RLLS, AC, GR, MSFL, SP, DEN, HAC, R25 };

constexpr double kTwoPi = 6.283185307179586;

// The rock at one depth.
struct Rock {
    double vsh = 0.85;    // shale volume
    double phi = 0;       // effective porosity
    double sw = 1;        // water saturation
    bool tight = false;   // the calcareous marker bed
    double texture = 0;   // unit-scale wiggle in [-1, 1], shared by all wells
};

// A few waves per unit in the unit's own relative depth, the same in every well, so that a
// unit keeps its curve shape when it thins or thickens.
struct Texture {
    std::array<double, 3> cycles{}, phase{}, weight{};
    Texture(std::uint64_t seed, std::uint64_t unit) {
        Random r(seed, "texture", unit);
        for (int i = 0; i < 3; ++i) {
            cycles[i] = r.Uniform(1.5, 7.0);
            phase[i] = r.Uniform(0, kTwoPi);
            weight[i] = r.Uniform(0.2, 0.5);
        }
    }
    double operator()(double r) const {
        double v = 0, w = 0;
        for (int i = 0; i < 3; ++i) {
            v += weight[i] * std::sin(kTwoPi * cycles[i] * r + phase[i]);
            w += weight[i];
        }
        // The weights are positive, so dividing by their sum keeps the result within [-1, 1], the
        // bound RockAt relies on for its amplitudes.
        return v / w;
    }
};

Rock RockAt(const Field& f, int well, double z, const std::vector<Texture>& textures,
            const Texture& background) {
    Rock rock;
    const int k = f.UnitAt(well, z);
    const int unitCount = static_cast<int>(f.units.size());
    if (k < 0 || k >= unitCount) {  // mudstone above and below the column
        rock.texture = background(z / 20.0);
        rock.vsh = 0.86 + 0.07 * rock.texture;
    } else {
        const Unit& u = f.units[k];
        const Well& w = f.wells[well];
        const double top = w.tops[k];
        // Relative depth in the unit, 0 at its top and 1 at its base, so the shapes stretch with
        // the unit.
        const double r = (z - top) / (w.tops[k + 1] - top);
        const double share = w.sandFraction[k];
        rock.texture = textures[k](r);
        rock.vsh = 0.84 + 0.08 * rock.texture;
        switch (u.facies) {
        case Facies::Sand: {
            const Field::Interval sand = f.SandBody(well, k);
            if (z >= sand.top && z < sand.base) {
                const double t = (z - sand.top) / (sand.base - sand.top);  // 0 at the sand's top
                // In a fining-upward sand the shale is highest at the top: about 0.29 there and
                // 0.07 at the base, before texture. Otherwise the trend is reversed.
                const double fines = u.finingUpward ? 1.0 - t : t;
                rock.vsh = 0.07 + 0.22 * fines + 0.05 * rock.texture;
            }
            break;
        }
        case Facies::Shale:
            // A thin shaly sand starting at 45 % of the unit: a share of 0.2 fills relative depths
            // 0.45 to 0.65.
            if (share > 0 && r >= 0.45 && r < 0.45 + share) rock.vsh = 0.45 + 0.06 * rock.texture;
            break;
        case Facies::Marker:
            if (r >= 0.2 && r < 0.8) rock.tight = true;
            break;
        }
    }
    rock.vsh = std::clamp(rock.vsh, 0.03, 0.98);
    const double clean = 0.30 - 0.00008 * (z - 1000.0);  // compaction
    // Shale closes the pores: at 1000 m a shale volume of 0.1 gives 0.264, and from about 0.82
    // upwards the floor of 0.005 applies.
    rock.phi = rock.tight ? 0.03 : std::max(0.005, clean * (1.0 - 1.2 * rock.vsh));
    // Only fairly clean rock above the contact holds oil; everything else keeps a saturation of 1.
    // A shale volume of 0.1 gives 0.22.
    if (!rock.tight && rock.vsh < 0.5 && z < f.oilWaterContact) rock.sw = 0.16 + 0.6 * rock.vsh;
    return rock;
}

// Gaussian vertical response of a tool, sigma in samples; the ends repeat the edge sample.
std::vector<double> Smooth(const std::vector<double>& v, double sigma) {
    const int n = static_cast<int>(v.size());
    const int half = std::max(1, static_cast<int>(std::ceil(3 * sigma)));
    std::vector<double> kernel(2 * half + 1);
    double sum = 0;
    for (int i = -half; i <= half; ++i) sum += kernel[i + half] = std::exp(-0.5 * i * i / (sigma * sigma));
    for (double& k : kernel) k /= sum;
    // Must precede the padding, where an empty curve would give std::clamp an upper bound of -1
    // below its lower bound.
    if (n == 0) return {};
    std::vector<double> padded(n + 2 * half);
    for (int j = 0; j < n + 2 * half; ++j) padded[j] = v[std::clamp(j - half, 0, n - 1)];
    std::vector<double> out(n);
    const double* k = kernel.data();
    for (int j = 0; j < n; ++j) {
        const double* x = padded.data() + j;
        double acc = 0;
        for (int i = 0; i <= 2 * half; ++i) acc += k[i] * x[i];
        out[j] = acc;
    }
    return out;
}

}  // namespace

WellLog SynthesizeLog(const Field& f, int well) {
    WellLog log;
    const Well& w = f.wells[well];
    log.start = w.start;
    log.end = w.end;
    log.step = kDepthStep;
    log.count = static_cast<int>(std::max(0L, lawriter::SampleCountOf(log.start, log.end, log.step)));
    const int n = log.count;

    std::vector<Texture> textures;
    for (std::size_t k = 0; k < f.units.size(); ++k) textures.emplace_back(f.seed, k);
    // Uses the index just past the last unit, giving the mudstone outside the column a texture of
    // its own.
    const Texture background(f.seed, f.units.size());

    // Point responses of the rock, resistivities as logarithms.
    std::array<std::vector<double>, 11> point;
    for (auto& p : point) p.resize(n);
    const double rw = 0.4, rmf = 1.5, rsh = 3.5;
    for (int j = 0; j < n; ++j) {
        // Computed from the index instead of adding up steps, so rounding errors do not accumulate
        // down the well.
        const double z = static_cast<double>(log.start) + j * static_cast<double>(log.step);
        const Rock rock = RockAt(f, well, z, textures, background);
        const double vsh = rock.vsh, phi = rock.phi;
        const double sxo = 1.0 - 0.6 * (1.0 - rock.sw);
        // Pore and shale terms add as conductivities, and the sum is inverted. With shale volume
        // 0.1 and porosity 0.26, saturation 0.22 gives about 112, while full water saturation
        // gives about 5.8.
        double rt = 1.0 / (phi * phi * std::pow(rock.sw, 2.2) / rw + vsh * vsh / rsh);
        double rxo = 1.0 / (phi * phi * sxo * sxo / rmf + vsh * vsh / rsh);
        const double acShale = 330.0 - 0.05 * (z - 1000.0);
        const double rhoFluid = rock.sw * 1.0 + (1.0 - rock.sw) * 0.8;
        double rho = (1.0 - phi - vsh) * 2.65 + vsh * 2.50 + phi * rhoFluid;
        double ac = 230.0 * (1.0 - phi - vsh) + 620.0 * phi * (rock.sw + (1.0 - rock.sw) * 1.1) + vsh * acShale;
        double gr = 22.0 + 105.0 * std::pow(vsh, 1.1);
        // Runs from 1 at a shale volume of 0.15 or less to 0 at 0.45 or more. It pulls RML below
        // RMN, by 35 % at most, so the two curves separate in clean sand.
        const double perm = rock.tight ? 0.0 : std::clamp((0.45 - vsh) / 0.3, 0.0, 1.0);
        double rmn = 1.6 + 0.3 * std::pow(rxo, 0.75);
        double rml = rmn * (1.0 - 0.35 * perm);
        const double baseline = -6.0 - 4.0 * (z - log.start) / 500.0;
        double sp = baseline - 64.0 * std::clamp(1.0 - vsh / 0.7, 0.0, 1.0) * (rock.sw < 1 ? 0.85 : 1.0);
        // The marker bed still carries the shale volume of mudstone, so the mixing formulas above
        // do not describe it; fixed readings replace their results before anything is stored.
        if (rock.tight) {
            rt = 120.0 + 30.0 * rock.texture;
            rxo = 80.0 + 20.0 * rock.texture;
            rho = 2.62;
            ac = 215.0;
            gr = 35.0;
            rmn = 25.0;
            rml = 30.0;
            sp = baseline - 10.0;
        }
        point[RLLD][j] = std::log(rt);
        // A weighted geometric mean: 100 and 10 combine to about 45.
        point[RLLS][j] = 0.65 * std::log(rt) + 0.35 * std::log(rxo);
        point[R25][j] = std::log(0.85 * rt);
        point[MSFL][j] = std::log(rxo);
        point[RMN][j] = std::log(rmn);
        point[RML][j] = std::log(rml);
        point[AC][j] = ac;
        point[HAC][j] = ac + 3.0;
        point[GR][j] = gr;
        point[SP][j] = sp;
        point[DEN][j] = rho;
    }

    // Each tool's vertical resolution (m) and noise (absolute, or relative for resistivities).
    struct Tool { double sigma, noise; bool logarithmic; };
    const std::array<Tool, 11> tools = {{
        {0.05, 0.03, true}, {0.05, 0.03, true}, {0.45, 0.015, true}, {0.35, 0.015, true},
        {0.30, 1.5, false}, {0.25, 2.0, false}, {0.08, 0.04, true},  {0.90, 0.4, false},
        {0.20, 0.008, false}, {0.12, 2.0, false}, {1.00, 0.01, true},
    }};
    // Drawn once per well, so gain and shift move a whole curve and differ between wells, unlike
    // the sample noise.
    Random cal(f.seed, "calibration", static_cast<std::uint64_t>(well));
    const double grGain = 1.0 + 0.03 * cal.Normal();
    const double denShift = 0.01 * cal.Normal();

    log.curves.resize(kCurveNames.size());
    for (std::size_t c = 0; c < kCurveNames.size(); ++c) {
        const Tool& tool = tools[c];
        // The tool table is in metres and Smooth counts in samples, hence the division by the
        // step.
        const std::vector<double> seen = Smooth(point[c], tool.sigma / log.step);
        Random noise(f.seed, kCurveNames[c], static_cast<std::uint64_t>(well));
        std::vector<float>& out = log.curves[c];
        out.resize(n);
        for (int j = 0; j < n; ++j) {
            double v = seen[j];
            // Noise added to the logarithm becomes a factor after the exponential: 0.03 means
            // roughly 3 % of the reading at any level.
            if (tool.logarithmic) v = std::exp(v + tool.noise * noise.Normal());
            else v += tool.noise * noise.Normal();
            if (c == GR) v *= grGain;
            if (c == DEN) v += denShift;
            // Limits come last, so neither noise nor calibration can carry a value outside the
            // curve's range.
            out[j] = std::clamp(static_cast<float>(v), kCurveRanges[c].lo, kCurveRanges[c].hi);
        }
    }
    return log;
}

}  // namespace field
