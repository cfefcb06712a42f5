#pragma once
// The unit correlation's last step: a top shallower than the first unit's is dropped.

#include <span>

namespace unitcorr {

inline constexpr float kDroppedTop = -1.0f;  // a unit not found, or its top dropped

inline void DropTopsAboveFirstUnit(std::span<float> tops) {
    for (float& top : tops)
        if (top < tops[0]) top = kDroppedTop;
}

}  // namespace unitcorr
