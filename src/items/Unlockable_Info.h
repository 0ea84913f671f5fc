// Unlockable_Info: one entry of an unlock list — an item and the level index at whose completion it unlocks.
#pragma once

#include "engine/scene/Field_Traits.h"
#include "engine/scene/Ref.h"

namespace neon {

class Unlockabe_Item;

struct Unlockable_Info {
    eng::Ref<::neon::Unlockabe_Item> Unlockabe_Item;
    int Unlock_Level = 0;
};

}  // namespace neon

namespace eng {

// {"Unlockabe_Item": "path:Type", "Unlock_Level": 3}
template <>
struct Field_Traits<neon::Unlockable_Info> {
    static void Read(neon::Unlockable_Info& m, const nlohmann::json& j, Load_Context& ctx);
    static void Write(const neon::Unlockable_Info& m, nlohmann::json& j, Save_Context& ctx);
    // Out of line: the item type is only declared here, and a remap needs it complete.
    static void Remap(neon::Unlockable_Info& m, const Ref_Remap& map);
};

}  // namespace eng
