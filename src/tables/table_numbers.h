#pragma once
// The numbers of the unit, small-layer, detail and coordinate tables: depths, thicknesses,
// coordinates and the measurements beside them. One that is not a finite number within
// kTableNumberLimit either way refuses its record with rtl::EConvertError
// "<file>：井 <well> 的 <field> 不是可用的数值：'<text>'".

#include <string_view>

namespace db {
class TField;
}

namespace tables {

inline constexpr double kTableNumberLimit = 1.0e6;  // beyond any depth or coordinate, in metres

// Where a number comes from, for the refusal's message: the table's path as given, the well
// named in the record and the field.
struct TNumberPlace {
    std::string_view File;
    std::string_view Well;
    std::string_view Field;
};

// A numeric field of the current record (its stored text shows in the message).
float TableNumber(const db::TField& field, const TNumberPlace& place);
// A number that a reader kept as the field's text.
float TableNumber(std::string_view text, const TNumberPlace& place);

}  // namespace tables
