/*
 * Picks the row due now and applies it to the tubes, behind a bounds check that also covers an
 * empty table.
 */
#include "crafting/Table_Animation.h"

namespace neon {

void Table_Animation::Update_Animation() { Set_Frame(Current_Row(Frames.size(), Step_Duration)); }

void Table_Animation::Set_Frame(int index) {
    if (index < 0 || static_cast<size_t>(index) >= Frames.size())
        return;
    Apply_Row(Frames[static_cast<size_t>(index)], shared_column_);
}

}  // namespace neon
