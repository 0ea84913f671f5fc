// Color_Gradient: colours keyed over gradient time 0..1, read by linear blending between keys.
#pragma once

#include <vector>

#include "engine/render/Color.h"
#include "engine/scene/Field_Traits.h"

namespace neon {

class Color_Gradient {
public:
    struct Key {
        float Time = 0;          // 0..1
        eng::Color Color{1.0f};  // RGBA, 0..1
        friend bool operator==(const Key&, const Key&) = default;
    };

    Color_Gradient() = default;
    // Keys in any order; they are kept sorted by time (keys of equal time keep their order).
    explicit Color_Gradient(std::vector<Key> keys);

    // The colour at `time`: the first key's colour before it, the last key's after it, a linear
    // blend between the two keys around it otherwise; opaque white without keys. NaN reads as 0.
    eng::Color Evaluate(float time) const;
    const std::vector<Key>& Keys() const { return keys_; }

    friend bool operator==(const Color_Gradient&, const Color_Gradient&) = default;

private:
    std::vector<Key> keys_;
};

}  // namespace neon

namespace eng {

// [{"Time": t, "Color": [r, g, b, a]}, ...] with t in 0..1 and float channels; keys in any order.
template <>
struct Field_Traits<neon::Color_Gradient> {
    static void Read(neon::Color_Gradient& m, const nlohmann::json& j, Load_Context& ctx);
    static void Write(const neon::Color_Gradient& m, nlohmann::json& j, Save_Context& ctx);
    static void Remap(neon::Color_Gradient&, const Ref_Remap&) {}
};

}  // namespace eng
