/*
 * Keeps a component's enabled state and owns the frames of its routines. A started frame stays in
 * routines_ until a later Start_Routine finds it finished or the destructor destroys it.
 */
#include "engine/scene/Component.h"

#include "engine/scene/Engine.h"

namespace eng {

Component::~Component() {
    for (auto h : routines_) h.destroy();
}

Engine& Component::Get_Engine() const { return object_->Get_Engine(); }

void Component::Set_Enabled(bool enabled) {
    if (enabled && !enabled_ && object_)
        object_->Get_Engine().Note_Start_Condition_Changed();
    enabled_ = enabled;
}

bool Component::Is_Active_And_Enabled() const { return enabled_ && object_->Active_In_Hierarchy(); }

// Compacts in place: for finished, waiting, finished, waiting, the two waiting handles move to
// slots 0 and 1.
void Component::Drop_Finished_Routines() {
    size_t kept = 0;
    for (auto h : routines_) {
        if (h.done())
            h.destroy();
        else
            routines_[kept++] = h;
    }
    routines_.resize(kept);
}

void Component::Start_Routine(Routine routine) {
    Drop_Finished_Routines();
    Routine::Handle h = routine.Release();
    if (!h)
        return;
    // Both must be set before resume, since the first wait reads them from the promise.
    h.promise().Owner = this;
    h.promise().Scheduler = &Get_Engine().Routines();
    routines_.push_back(h);
    h.resume();
}

}  // namespace eng
