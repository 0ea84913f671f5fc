/*
 * Plays a timeline by walking its items in insertion order, not in order of time. The inserting
 * calls add items with a start time, and Advance_To turns the sequence's own time into each
 * member's local time, marking items done as they finish. The sequence completes once no item is
 * left and its full length has passed, while Kill and Complete pass on to the members.
 */
#include "engine/fx/Sequence_State.h"

#include <algorithm>

namespace eng {

void Sequence_State::Insert(double at, std::shared_ptr<Tween_State> tween) {
    if (!tween)
        return;
    tween->In_Sequence = true;
    last_start_ = at;
    items_.push_back({at, std::move(tween), nullptr, false});
}

void Sequence_State::Insert_Callback(double at, std::function<void()> callback) {
    last_start_ = at;
    items_.push_back({at, nullptr, std::move(callback), false});
}

// The gap marker does nothing when reached; its time alone raises Length, which keeps the sequence
// from completing early.
void Sequence_State::Extend_To(double end) { items_.push_back({end, nullptr, nullptr, true}); }

double Sequence_State::Length() const {
    double length = 0;
    // Recomputed on each call, so a delay set on a member after it was placed still counts. A
    // tween at 0.8 lasting 0.2 gives 1.0.
    for (const Item& item : items_)
        length = std::max(length, item.At + (item.Tween ? item.Tween->Total_Duration() : 0.0));
    return length;
}

bool Sequence_State::Contains(const Tween_State* other) const {
    for (const Item& item : items_)
        if (item.Tween && (item.Tween.get() == other || item.Tween->Contains(other)))
            return true;
    return false;
}

bool Sequence_State::Advance_To(double local) {
    if (Finished())
        return true;
    if (Has_Link && !Link) {
        Kill();
        return true;
    }
    const double t = local - Delay;
    if (t < 0)
        return false;
    started_ = true;
    // By index: a callback may add items to this very sequence.
    for (size_t i = 0; i < items_.size(); ++i) {
        if (items_[i].Done)
            continue;
        if (items_[i].Tween) {
            // The copy keeps the member alive if a callback makes items_ reallocate during the
            // call.
            std::shared_ptr<Tween_State> tween = items_[i].Tween;
            if (tween->Advance_To(t - items_[i].At))
                items_[i].Done = true;
        } else if (t >= items_[i].At - kTime_Epsilon) {
            // Marked before the call, so advancing again from inside the callback cannot run it
            // twice.
            items_[i].Done = true;
            // Copied because growing items_ would destroy the function while it runs.
            std::function<void()> callback = items_[i].Callback;
            if (callback)
                callback();
        }
        if (killed_)
            return true;  // a callback killed the sequence
    }
    const bool all_done = std::all_of(items_.begin(), items_.end(), [](const Item& i) { return i.Done; });
    // Members that were killed early are done too, yet the timeline still waits out its length. An
    // empty sequence passes both tests at its first update.
    if (all_done && t >= Length() - kTime_Epsilon) {
        Finish_Completed();
        return true;
    }
    return false;
}

void Sequence_State::Kill() {
    if (Finished())
        return;
    killed_ = true;
    for (Item& item : items_)
        if (item.Tween)
            item.Tween->Kill();
}

void Sequence_State::Complete() {
    if (Finished())
        return;
    started_ = true;
    for (size_t i = 0; i < items_.size(); ++i) {
        if (items_[i].Done)
            continue;
        // Items already done are skipped, so callbacks that have fired do not fire again.
        items_[i].Done = true;
        if (items_[i].Tween) {
            items_[i].Tween->Complete();
        } else if (items_[i].Callback) {
            std::function<void()> callback = items_[i].Callback;
            callback();
        }
        if (killed_)
            return;
    }
    Finish_Completed();
}

}  // namespace eng
