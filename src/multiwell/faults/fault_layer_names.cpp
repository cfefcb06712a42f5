// Layer-code names and well display names. Strings are UTF-8, so the ASCII replacements below
// never reach a byte of a Chinese character.
#include "multiwell/faults/fault_layer_names.h"

#include <array>
#include <utility>

#include "platform/core/rtl/strings.h"

namespace multiwell {

namespace {

// Which part of a layer the code's last character names.
enum TPosition { posTop = 1, posMiddle = 2, posBottom = 3, posNone = 4 };

// Looks only at the last character and only for lower-case a to d, so S11, which ends in a digit,
// and an empty code both give posNone.
TPosition PositionOf(std::string_view code) {
    if (code.empty()) return posNone;
    switch (code.back()) {
        case 'a': return posTop;
        case 'b': return posMiddle;
        case 'c':
        case 'd': return posBottom;
        default: return posNone;
    }
}

std::string GroupDisplay(std::string_view group) {
    static constexpr std::array<std::pair<const char*, const char*>, 10> kGroups = {{
        {"S1", "萨Ⅰ"}, {"S2", "萨Ⅱ"}, {"S3", "萨Ⅲ"},
        {"P1", "葡Ⅰ"}, {"P2", "葡Ⅱ"}, {"P3", "葡Ⅲ"},
        {"G1", "高Ⅰ"}, {"G2", "高Ⅱ"}, {"G3", "高Ⅲ"}, {"G4", "高Ⅳ"},
    }};
    // Matches a group in upper or lower case, S2 or s2; a group that is not in the table comes
    // back unchanged.
    for (const auto& [code, display] : kGroups)
        if (group == code || group == rtl::LowerCase(code)) return display;
    return std::string(group);
}

// The group translated, followed by the rest of the code.
std::string Translated(std::string_view code) {
    const std::string_view group = code.substr(0, 2);
    // substr(2) would throw on a code shorter than two characters, so such a code gets an empty
    // rest.
    const std::string_view rest = code.size() > 2 ? code.substr(2) : std::string_view();
    return GroupDisplay(group) + std::string(rest);
}

// Replaces every match in either case, wherever it stands in the text and not just at its end.
std::string ReplaceAll(std::string_view text, std::string_view find, std::string_view with) {
    return rtl::StringReplace(text, find, with, rtl::rfReplaceAll | rtl::rfIgnoreCase);
}

}  // namespace

std::string LayerCodeToName(std::string_view code) {
    const std::string text = Translated(code);
    switch (PositionOf(code)) {
        case posTop: return ReplaceAll(text, "a", "顶");
        case posMiddle: return ReplaceAll(text, "b", "中");
        case posBottom: return ReplaceAll(ReplaceAll(text, "c", "底"), "d", "底");
        case posNone: break;
    }
    return text + "顶";
}

std::string LayerCodeToRange(std::string_view code) {
    const std::string layer = Translated(code);
    switch (PositionOf(code)) {
        // The order matters: the first copy has its letter replaced before the second is appended,
        // so the outer call changes only the second. S23a goes from "萨Ⅱ3顶 - " to "萨Ⅱ3顶 - 萨Ⅱ3a" and
        // then to "萨Ⅱ3顶 - 萨Ⅱ3底".
        case posTop: return ReplaceAll(ReplaceAll(layer + " - ", "a", "顶") + layer, "a", "底");
        case posMiddle: return ReplaceAll(ReplaceAll(layer + " - ", "b", "中") + layer, "b", "底");
        case posBottom: {
            // Both c and d are replaced because either one gives posBottom; G31d reads the same as
            // G31c.
            const std::string upper = ReplaceAll(ReplaceAll(layer + " - ", "c", "中"), "d", "中");
            return ReplaceAll(ReplaceAll(upper + layer, "d", "底"), "c", "底");
        }
        case posNone: break;
    }
    return layer + "顶 - " + layer + "底";
}

std::string PrettifyWellName(std::string_view name) {
    // Each step works on the result of the one before: N8-d3-f1 becomes 南8-d3-f1, then 南8-丁3-f1,
    // then 南8-丁3-更1.
    std::string text = ReplaceAll(name, "n", "南");
    text = ReplaceAll(text, "-p", "-P");
    text = ReplaceAll(text, "-sp", "-斜P");
    text = ReplaceAll(text, "-d", "-丁");
    return ReplaceAll(text, "-f", "-更");
}

}  // namespace multiwell
