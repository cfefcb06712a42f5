/*
 * Both overloads turn a conversion error into NaN and leave it to one range check, so unreadable
 * text and an oversized value end in the same refusal.
 */
#include "tables/table_numbers.h"

#include <cmath>
#include <limits>
#include <string>

#include "platform/core/db/table.h"
#include "platform/core/rtl/convert.h"
#include "platform/core/rtl/exceptions.h"

namespace tables {

namespace {

constexpr double kNoNumber = std::numeric_limits<double>::quiet_NaN();

// The limit itself passes: 1000000 is usable, 1000000.5 and infinity are not.
bool Usable(double value) { return std::fabs(value) <= kTableNumberLimit; }  // false for NaN

[[noreturn]] void Refuse(std::string_view text, const TNumberPlace& place) {
    throw rtl::EConvertError(std::string(place.File) + "：井 " + std::string(place.Well) + " 的 " +
                             std::string(place.Field) + " 不是可用的数值：'" + std::string(text) + "'");
}

}  // namespace

float TableNumber(const db::TField& field, const TNumberPlace& place) {
    double value = kNoNumber;
    try {
        value = field.AsFloat();
    } catch (const rtl::EConvertError&) {
    }
    if (!Usable(value)) Refuse(field.AsString(), place);
    // Reached only with a checked value, as Refuse never returns; the narrowing rounds, near
    // 1000000 to steps of 0.0625.
    return static_cast<float>(value);
}

float TableNumber(std::string_view text, const TNumberPlace& place) {
    double value = kNoNumber;
    try {
        value = rtl::StrToFloat(text);
    } catch (const rtl::EConvertError&) {
    }
    if (!Usable(value)) Refuse(text, place);
    return static_cast<float>(value);
}

}  // namespace tables
