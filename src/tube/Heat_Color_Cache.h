// Heat_Color_Cache: remembers each bone's heat colour and the last vertex mix, because one frame of
// heating recolours the vertices of a few bones many times over with only a handful of colours.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/Color.h"
#include "engine/render/Mesh.h"
#include "tube/Heat_Color.h"

namespace neon {

class Heat_Color_Cache {
public:
    // Colours come from `palette` from now on; what was remembered is forgotten when it changed.
    void Set_Palette(const Heat_Palette& palette);
    const Heat_Palette& Palette() const { return palette_; }

    // Heat_Color::Of(t) for bone `bone`, remembered per bone: the colour is a pure function of the
    // temperature and the palette, so the same temperature (bit for bit) gives the same answer.
    eng::Color32 Bone_Color(size_t bone, float t, bool& bursts);

    // Heat_Color::Mix of the two bone colours with the vertex's weights. The vertices of a ring
    // share their weights, so the last mix (compared bit for bit) is mostly the answer.
    eng::Color32 Mix(eng::Color32 c0, const eng::Bone_Weight& w, eng::Color32 c1);

private:
    struct Bone_Memo {
        uint32_t Temperature_Bits = 0;
        bool Valid = false;
        bool Bursts = false;
        eng::Color32 Color;
    };
    struct Mix_Memo {
        eng::Bone_Weight Weight;
        eng::Color32 C0, C1, Result;
        bool Valid = false;
    };

    Heat_Palette palette_;
    std::vector<Bone_Memo> bones_;
    Mix_Memo mix_;
};

}  // namespace neon
