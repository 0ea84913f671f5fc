/*
 * Stores recipes in a vector and maps each lower-cased name to its index there, so redeclaring a
 * sprite under different casing overwrites it in place and keeps its position.
 */
#include "engine/ui/Sprite_Library.h"

#include <cctype>

namespace eng {

Sprite_Library& Sprite_Library::Of(Engine& engine) { return engine.Extension<Sprite_Library>(); }

void Sprite_Library::Declare(Sprite_Recipe recipe) {
    // Computed first, because the recipe and its Name are moved from below.
    const std::string key = Key(recipe.Name);
    auto it = index_.find(key);
    if (it != index_.end()) {
        recipes_[it->second] = std::move(recipe);
    } else {
        index_.emplace(key, recipes_.size());
        recipes_.push_back(std::move(recipe));
    }
    ++version_;
}

const Sprite_Recipe* Sprite_Library::Find(std::string_view name) const {
    auto it = index_.find(Key(name));
    return it != index_.end() ? &recipes_[it->second] : nullptr;
}

std::string Sprite_Library::Key(std::string_view name) {
    std::string k(name);
    // std::tolower is undefined for negative values, hence the cast to unsigned char.
    for (char& c : k) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return k;
}

}  // namespace eng
