/*
 * Keeps a material's keyword set and counts its real changes, so a backend can compare versions
 * instead of sets.
 */
#include "engine/render/Material.h"

namespace eng {

void Material::Enable_Keyword(std::string_view keyword) {
    // The version moves only if the keyword was new; enabling it again must not look like a
    // change.
    if (keywords_.emplace(keyword).second)
        ++keyword_version_;
}

void Material::Disable_Keyword(std::string_view keyword) {
    auto it = keywords_.find(keyword);
    if (it == keywords_.end())
        return;
    keywords_.erase(it);
    ++keyword_version_;
}

bool Material::Is_Keyword_Enabled(std::string_view keyword) const {
    return keywords_.find(keyword) != keywords_.end();
}

eng::Color Material::Effective_Emission() const {
    return Is_Keyword_Enabled(kEmission_Keyword) ? Emission_Color : eng::Color(0.0f, 0.0f, 0.0f, 1.0f);
}

}  // namespace eng
