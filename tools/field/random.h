#pragma once
// A small seeded generator whose sequence is fixed by this file alone (the standard
// distributions differ between library versions), so a seed always gives the same field.

#include <cmath>
#include <cstdint>
#include <string_view>

namespace field {

class Random {
public:
    // One independent stream per (seed, purpose), so adding a draw in one place does not
    // shift the numbers of another.
    Random(std::uint64_t seed, std::string_view purpose, std::uint64_t index = 0) {
        std::uint64_t h = 0xcbf29ce484222325ull;  // FNV-1a over the purpose
        for (char c : purpose) h = (h ^ static_cast<unsigned char>(c)) * 0x100000001b3ull;
        state_ = seed ^ h ^ (index * 0x9e3779b97f4a7c15ull);
        Next();
    }

    std::uint64_t Next() {  // splitmix64
        std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        return z ^ (z >> 31);
    }

    double Uniform() { return static_cast<double>(Next() >> 11) * 0x1.0p-53; }  // [0, 1)
    double Uniform(double lo, double hi) { return lo + (hi - lo) * Uniform(); }
    int Below(int n) { return static_cast<int>(Uniform() * n); }

    double Normal() {  // Box-Muller, one value per call
        double u = Uniform();
        while (u <= 0.0) u = Uniform();
        const double v = Uniform();
        return std::sqrt(-2.0 * std::log(u)) * std::cos(6.283185307179586 * v);
    }

private:
    std::uint64_t state_;
};

}  // namespace field
