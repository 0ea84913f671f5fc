// Sprite_Library: the UI sprites the game draws in code, by name — known on every backend, painted by a drawing one.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/scene/Engine.h"
#include "engine/scene/Transform_Math.h"

namespace eng {

// A sprite drawn in code: its recipe, painted wherever pixels are needed.
struct Sprite_Recipe {
    // Colour (straight alpha, 0..1) at `p` in -1..1 across the sprite (y up); `texel` is the size
    // of one texel in those units, for anti-aliased edges.
    using Painter = std::function<Vec4(Vec2 p, float texel)>;

    std::string Name;
    float Border = 0.0f;  // share of each side kept unstretched (nine-slice); 0 stretches it all
    float Aspect = 1.0f;  // width / height of the sprite's own shape
    Painter Paint;
};

// Names are matched ignoring case, as pictures name sprites. The game declares its sprites when
// its scene wakes; a renderer looks for new ones when Version() changes, and a backend that draws
// nothing only answers which names exist.
class Sprite_Library final : public Engine::Extension_Base {
public:
    explicit Sprite_Library(Engine&) {}
    static Sprite_Library& Of(Engine& engine);

    // Declares or replaces the sprite `recipe.Name`.
    void Declare(Sprite_Recipe recipe);
    bool Has(std::string_view name) const { return Find(name) != nullptr; }
    // The recipe of that name, or null; valid until the next Declare.
    const Sprite_Recipe* Find(std::string_view name) const;
    // Every sprite, in the order first declared.
    const std::vector<Sprite_Recipe>& Recipes() const { return recipes_; }
    // Changes with every declaration.
    uint64_t Version() const { return version_; }

    // The key names are matched by (lower case).
    static std::string Key(std::string_view name);

private:
    std::vector<Sprite_Recipe> recipes_;
    std::unordered_map<std::string, size_t> index_;
    uint64_t version_ = 0;
};

}  // namespace eng
