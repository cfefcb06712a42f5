// Comparing the '-'-separated parts of two well names.
#include "unitcorr/well_name_parts.h"

#include <string>

#include "platform/core/rtl/stringlist.h"

namespace unitcorr {

namespace {

// Part k (from 0) of a name split at '-', or nothing.
const std::string* NamePart(const rtl::TStringList& parts, int k) { return k < parts.Count() ? &parts[k] : nullptr; }

// A part missing from both names is no match either, so two identical one-part names fail
// SharesNameParts.
bool SamePart(const rtl::TStringList& a, const rtl::TStringList& b, int k) {
    const std::string* x = NamePart(a, k);
    const std::string* y = NamePart(b, k);
    return x && y && *x == *y;
}

// The delimiter is set first because the split uses it.
rtl::TStringList SplitName(std::string_view name) {
    rtl::TStringList parts;
    parts.Delimiter = '-';
    parts.SetDelimitedText(name);
    return parts;
}

}  // namespace

bool SharesNameParts(std::string_view jh, std::string_view target) {
    const rtl::TStringList a = SplitName(jh);
    const rtl::TStringList b = SplitName(target);
    // Parts are compared at the same position only: "a-12-3" and "a-15-3" qualify through part 3,
    // "a-12-3" and "a-3-12" do not.
    return SamePart(a, b, 0) && (SamePart(a, b, 1) || SamePart(a, b, 2));
}

bool SharesFirstNamePart(std::string_view jh, std::string_view target) {
    return SamePart(SplitName(jh), SplitName(target), 0);
}

int NamePartCount(std::string_view name) { return SplitName(name).Count(); }

}  // namespace unitcorr
