#include "multiwell/batch/batch_progress.h"

#include <array>

namespace multiwell {
namespace {

struct TProgressColumn {
    int FirstTarget;
    int NameX, NumberX;
    int YOffset;  // y = 15 k + YOffset
};

// Columns five to seven continue the 120 px spacing of columns three and four.
constexpr std::array<TProgressColumn, 7> kColumns = {{
    {0, 120, 70, 15},
    {40, 250, 230, -585},
    {81, 370, 350, -1185},
    {121, 490, 470, -1785},
    {161, 610, 590, -2385},
    {201, 730, 710, -2985},
    {241, 850, 830, -3585},
}};

}  // namespace

TBatchProgressPlace BatchProgressPlace(int k) {
    const TProgressColumn* column = &kColumns.front();
    for (const TProgressColumn& c : kColumns)
        if (k >= c.FirstTarget) column = &c;
    return {column->NameX, column->NumberX, 15 * k + column->YOffset};
}

}  // namespace multiwell
