#pragma once
// Texts the matching methods draw on the main window's panes, in drawing order.

#include <string>
#include <vector>

namespace layermatch {

enum class TPane { PaintBox1, PaintBox2, PaintBox4 };

struct TPaneText {
    TPane Pane;
    int X = 0, Y = 0;
    std::string Text;
    bool operator==(const TPaneText&) const = default;
};

using TPaneTexts = std::vector<TPaneText>;

}  // namespace layermatch
