#include "tube/Tube_Colouring.h"

#include <algorithm>

#include "core/Orv.h"
#include "core/Settings.h"
#include "tube/Heat_Color.h"
#include "tube/ProceduralCylinder.h"

namespace neon {

using eng::Color32;

void Tube_Colouring::Upload() { tube_.Upload_Vertex_Colors(); }

void Tube_Colouring::Refresh_Palette() {
    Heat_Palette palette;
    if (const Settings* settings = Orv::Settings) {
        palette.Default_Color = settings->Default_Vertex_Color;
        palette.Hot_Color = settings->Hot_Vertex_Color;
        palette.Overheat_Color = settings->Overheat_Vertex_Color;
    }
    palette.Hot_Temp = tube_.Hot_Vertex_Temp;
    palette.Hot_Limit_Temp = tube_.Hot_Vertex_Limit_Temp;
    palette.Overheat_Temp = tube_.Overheat_Vertex_Temp;
    heat_colors_.Set_Palette(palette);
}

Color32 Tube_Colouring::Bone_Heat_Color(int bone) {
    const std::vector<float>& temperatures = tube_.Bone_Temperatures;
    const bool known = bone >= 0 && static_cast<size_t>(bone) < temperatures.size();
    bool bursts = false;
    const Color32 color = known ? heat_colors_.Bone_Color(static_cast<size_t>(bone),
                                                          temperatures[static_cast<size_t>(bone)], bursts)
                                : Heat_Color::Of(0.0f, heat_colors_.Palette(), bursts);
    // Every evaluation at the burst temperature asks for the burst, as each did before the memo;
    // all but the first are ignored by Explode_Pipe.
    if (bursts)
        tube_.Explode_Pipe(bone);
    return color;
}

void Tube_Colouring::Update_Vertex_Heat_Color(int v) {
    Refresh_Palette();
    Recolour_Vertex_Heat(v);
}

void Tube_Colouring::Recolour_Vertex_Heat(int v) {
    if (v < 0 || static_cast<size_t>(v) >= tube_.Bone_Weights.size())
        return;
    const eng::Bone_Weight w = tube_.Bone_Weights[static_cast<size_t>(v)];
    const Color32 c0 = Bone_Heat_Color(w.Bone_Index0);
    const Color32 c1 = Bone_Heat_Color(w.Bone_Index1);
    if (static_cast<size_t>(v) >= tube_.Vertex_Colors.size())
        return;
    tube_.Vertex_Colors[static_cast<size_t>(v)] = heat_colors_.Mix(c0, w, c1);
}

void Tube_Colouring::Update_Vertex_Paint_Color(int v) {
    if (v < 0 || static_cast<size_t>(v) >= tube_.Bone_Weights.size() ||
        static_cast<size_t>(v) >= tube_.Vertex_Colors.size())
        return;
    const eng::Bone_Weight w = tube_.Bone_Weights[static_cast<size_t>(v)];
    const std::vector<Color32>& paint = tube_.Bone_Colors;
    auto paint_of = [&paint](int bone) {
        return bone >= 0 && static_cast<size_t>(bone) < paint.size() ? paint[static_cast<size_t>(bone)]
                                                                     : Color32{};
    };
    tube_.Vertex_Colors[static_cast<size_t>(v)] =
        Heat_Color::Mix(paint_of(w.Bone_Index0), w.Weight0, paint_of(w.Bone_Index1), w.Weight1);
}

void Tube_Colouring::Heat(int bone, float elapsed) {
    const size_t bi = static_cast<size_t>(bone);
    if (bone < 0 || bi >= tube_.Bone_Temperatures.size() || bi >= tube_.Bone_Vertices.size())
        return;  // Bones re-read, not rebuilt
    float& temperature = tube_.Bone_Temperatures[bi];
    if (temperature < 1.0f)
        temperature = 1.2f;
    temperature += 12.0f * elapsed;
    const float heated = temperature;
    if (heated > 0.0f) {
        pass_bones_.assign(1, bone);
        Recolour_Bones_Heat();
        Upload();
        if (heated > 1.0f)
            tube_.Hot_Bones.push_back(bone);
    }
}

void Tube_Colouring::Cool_All() {
    std::fill(tube_.Bone_Temperatures.begin(), tube_.Bone_Temperatures.end(), 0.0f);
    const Settings* settings = Orv::Settings;
    std::fill(tube_.Vertex_Colors.begin(), tube_.Vertex_Colors.end(),
              settings ? settings->Default_Vertex_Color : Color32{});
    Upload();
    tube_.Hot_Bones.clear();
}

void Tube_Colouring::Cool_Slowly(float elapsed) {
    std::vector<float>& temperatures = tube_.Bone_Temperatures;
    std::vector<int>& hot = tube_.Hot_Bones;
    pass_bones_.clear();
    for (size_t i = 0; i < temperatures.size(); ++i) {
        if (!(temperatures[i] > 0.0f))
            continue;
        temperatures[i] -= elapsed;
        pass_bones_.push_back(static_cast<int>(i));
        if (temperatures[i] <= 1.0f) {
            auto it = std::find(hot.begin(), hot.end(), static_cast<int>(i));
            if (it != hot.end())
                hot.erase(it);
        }
    }
    // Every vertex colour is a pure function of its two bones' temperatures, so recolouring once
    // after all the bones have cooled gives what recolouring after each bone in turn gave.
    Recolour_Bones_Heat();
    Upload();
}

void Tube_Colouring::Recolour_Bones_Heat() {
    Refresh_Palette();
    // A listed bone at the burst temperature bursts the tube here, before any vertex is recoloured
    // (the first vertex of a bone's list takes that bone's colour first). Only a heated bone can
    // be that hot while the tube is whole; once it has burst, further bursts are ignored.
    for (int b : pass_bones_) Bone_Heat_Color(b);
    const size_t bones = tube_.Bone_Temperatures.size();
    pass_colors_.resize(bones);
    for (size_t b = 0; b < bones; ++b) pass_colors_[b] = Bone_Heat_Color(static_cast<int>(b));
    std::vector<Color32>& colors = tube_.Vertex_Colors;
    const std::vector<eng::Bone_Weight>& weights = tube_.Bone_Weights;
    // Each vertex once, though it is listed under both of its bones.
    if (pass_stamps_.size() != colors.size())
        pass_stamps_.assign(colors.size(), pass_);
    if (++pass_ == 0) {  // the stamp wrapped: forget every old one
        std::fill(pass_stamps_.begin(), pass_stamps_.end(), 0u);
        pass_ = 1;
    }
    auto color_of = [this, bones](int bone) {
        return bone >= 0 && static_cast<size_t>(bone) < bones ? pass_colors_[static_cast<size_t>(bone)]
                                                              : Bone_Heat_Color(bone);
    };
    for (int b : pass_bones_) {
        if (b < 0 || static_cast<size_t>(b) >= tube_.Bone_Vertices.size())
            continue;
        for (int v : tube_.Bone_Vertices[static_cast<size_t>(b)]) {
            const size_t vi = static_cast<size_t>(v);
            if (v < 0 || vi >= weights.size() || vi >= colors.size() || pass_stamps_[vi] == pass_)
                continue;
            pass_stamps_[vi] = pass_;
            const eng::Bone_Weight& w = weights[vi];
            colors[vi] = heat_colors_.Mix(color_of(w.Bone_Index0), w, color_of(w.Bone_Index1));
        }
    }
}

void Tube_Colouring::Paint(int bone, Color32 color) {
    const size_t bi = static_cast<size_t>(bone);
    if (bone < 0 || bi >= tube_.Bone_Colors.size() || bi >= tube_.Bones_Painted.size() ||
        bi >= tube_.Bone_Vertices.size())
        return;
    tube_.Bone_Colors[bi] = color;
    tube_.Bones_Painted[bi] = true;
    for (int v : tube_.Bone_Vertices[bi]) Update_Vertex_Paint_Color(v);
    Upload();
}

}  // namespace neon
