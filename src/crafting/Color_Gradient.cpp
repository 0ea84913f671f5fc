/*
 * Keeps colour keys sorted by time and blends between neighbours. The constructor sorts, and
 * Evaluate's binary search relies on that order; the JSON reader builds its result through the
 * same constructor.
 */
#include "crafting/Color_Gradient.h"

#include <algorithm>
#include <cmath>

namespace neon {

Color_Gradient::Color_Gradient(std::vector<Key> keys) : keys_(std::move(keys)) {
    // Stable, so two keys at 0.5 form a hard step: times just below blend towards the first, and
    // 0.5 itself starts from the second.
    std::stable_sort(keys_.begin(), keys_.end(), [](const Key& a, const Key& b) { return a.Time < b.Time; });
}

eng::Color Color_Gradient::Evaluate(float time) const {
    if (keys_.empty())
        return eng::Color(1.0f);
    // NaN fails every comparison, so it would pass both end checks and make the search return
    // end().
    if (std::isnan(time))
        time = 0;
    if (time <= keys_.front().Time)
        return keys_.front().Color;
    if (time >= keys_.back().Time)
        return keys_.back().Color;
    // The end checks leave time strictly between the first and last key, so next is neither
    // begin() nor end(). With keys at 0, 0.5 and 1, time 0.75 finds the key at 1 and blends (0.75
    // - 0.5) / 0.5 = half way.
    auto next =
        std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const Key& k) { return t < k.Time; });
    const Key& b = *next;
    const Key& a = *(next - 1);
    const float span = b.Time - a.Time;
    return span > 0 ? eng::Lerp(a.Color, b.Color, (time - a.Time) / span) : b.Color;
}

}  // namespace neon

namespace eng {

void Field_Traits<neon::Color_Gradient>::Read(neon::Color_Gradient& m, const nlohmann::json& j,
                                              Load_Context& ctx) {
    const char* expected = "expected an array of {\"Time\": 0..1, \"Color\": [r, g, b, a]}";
    if (!j.is_array())
        ctx.Fail(expected);
    std::vector<neon::Color_Gradient::Key> keys;
    for (const nlohmann::json& k : j) {
        if (!k.is_object() || k.size() != 2 || !k.contains("Time") || !k.contains("Color"))
            ctx.Fail(expected);
        neon::Color_Gradient::Key key;
        Field_Traits<float>::Read(key.Time, k["Time"], ctx);
        // Written as a negated range so that NaN is rejected too.
        if (!(key.Time >= 0.0f && key.Time <= 1.0f))
            ctx.Fail(expected);
        Field_Traits<eng::Color>::Read(key.Color, k["Color"], ctx);
        for (int i = 0; i < 4; ++i)
            if (!std::isfinite(key.Color[i]))
                ctx.Fail(expected);
        keys.push_back(key);
    }
    m = neon::Color_Gradient(std::move(keys));
}

void Field_Traits<neon::Color_Gradient>::Write(const neon::Color_Gradient& m, nlohmann::json& j,
                                               Save_Context& ctx) {
    // Starts as an array so that a gradient without keys is written as [] and can be read back.
    j = nlohmann::json::array();
    for (const neon::Color_Gradient::Key& key : m.Keys()) {
        nlohmann::json color;
        Field_Traits<eng::Color>::Write(key.Color, color, ctx);
        j.push_back({{"Time", key.Time}, {"Color", color}});
    }
}

}  // namespace eng
