/*
 * Avoids repeating heat colour work by keeping one remembered colour per bone, keyed by the bits
 * of its temperature, and the latest two-bone mix, keyed by its colours and weights. A changed
 * palette empties the bone memos, while the mix needs no reset because its input colours are part
 * of its key.
 */
#include "tube/Heat_Color_Cache.h"

#include <cstring>

namespace neon {

void Heat_Color_Cache::Set_Palette(const Heat_Palette& palette) {
    if (palette == palette_)
        return;
    palette_ = palette;
    bones_.clear();
}

eng::Color32 Heat_Color_Cache::Bone_Color(size_t bone, float t, bool& bursts) {
    if (bones_.size() <= bone)
        bones_.resize(bone + 1);
    Bone_Memo& memo = bones_[bone];
    // Comparing bits instead of floats lets a repeated NaN hit the memo, since NaN never equals
    // itself; 0.0 and -0.0 merely cost one recomputation.
    uint32_t bits = 0;
    std::memcpy(&bits, &t, sizeof bits);
    if (!memo.Valid || memo.Temperature_Bits != bits) {
        memo.Color = Heat_Color::Of(t, palette_, memo.Bursts);
        memo.Temperature_Bits = bits;
        memo.Valid = true;
    }
    bursts = memo.Bursts;
    return memo.Color;
}

eng::Color32 Heat_Color_Cache::Mix(eng::Color32 c0, const eng::Bone_Weight& w, eng::Color32 c1) {
    Mix_Memo& m = mix_;
    if (!m.Valid || !(m.C0 == c0) || !(m.C1 == c1) || m.Weight.Bone_Index0 != w.Bone_Index0 ||
        m.Weight.Bone_Index1 != w.Bone_Index1 ||
        std::memcmp(&m.Weight.Weight0, &w.Weight0, sizeof(float)) != 0 ||
        std::memcmp(&m.Weight.Weight1, &w.Weight1, sizeof(float)) != 0) {
        m.Weight = w;
        m.C0 = c0;
        m.C1 = c1;
        m.Result = Heat_Color::Mix(c0, w.Weight0, c1, w.Weight1);
        m.Valid = true;
    }
    return m.Result;
}

}  // namespace neon
