#pragma once
// The records of a small-layer ("055") table as the readers and the writer hold them.

#include <array>
#include <string>

// One record: its 21 fields by kind, in field order within each kind (tables::kSmallLayerFields
// maps the fields to these slots).
struct TSmallLayerRecord {
    // 井号外, 类别, 渗透率特征, 水淹解释结, 电测解释结, 射孔, 补孔
    std::array<std::string, 7> Text;
    // 小层界限外, 顶部深度外, 厚度外, 顶部深度, 砂岩厚度, 有效厚度顶, 有效, 孔隙度, 自渗透率,
    // 自地层系数, 含水饱和度, 束缚水饱和
    std::array<float, 12> Float{};
    std::array<int, 2> Integer{};  // 夹层数, 解释序号
    const std::string& Name() const { return Text[0]; }
    float Top() const { return Float[0]; }
};

// The records of a small-layer table, entry k the k-th record; no count.
struct TSmallLayerRows {
    static constexpr int Capacity = 500;
    std::array<TSmallLayerRecord, Capacity> Records;
};
