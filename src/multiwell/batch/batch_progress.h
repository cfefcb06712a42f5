#pragma once
// Where the batch unit correlation draws each target's progress entry on the old well's track
// pane: seven columns of about 40 entries, the name to the right of the number.

namespace multiwell {

struct TBatchProgressPlace {
    int NameX = 0;
    int NumberX = 0;
    int Y = 0;
};

// The entry of target k (from 0, below 300).
TBatchProgressPlace BatchProgressPlace(int k);

}  // namespace multiwell
