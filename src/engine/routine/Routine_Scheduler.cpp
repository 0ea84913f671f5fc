#include "engine/routine/Routine_Scheduler.h"

#include "engine/scene/Component.h"

namespace eng {

Routine_Scheduler::Entry Routine_Scheduler::Make_Entry(Routine::Handle h) const {
    Entry e;
    e.Handle = h;
    e.Owner = h.promise().Owner;
    e.Frame = frame_;
    return e;
}

void Routine_Scheduler::Add_Timed(Routine::Handle h, double wake_time) {
    Entry e = Make_Entry(h);
    e.Wake_Time = wake_time;
    timed_.push_back(std::move(e));
}
void Routine_Scheduler::Add_Next_Frame(Routine::Handle h) { next_frame_.push_back(Make_Entry(h)); }
void Routine_Scheduler::Add_End_Of_Frame(Routine::Handle h) { end_of_frame_.push_back(Make_Entry(h)); }
void Routine_Scheduler::Add_Physics_Step(Routine::Handle h) { physics_.push_back(Make_Entry(h)); }
void Routine_Scheduler::Add_Wait_For(Routine::Handle h, std::shared_ptr<const Async_Operation> op) {
    Entry e = Make_Entry(h);
    e.Operation = std::move(op);
    operations_.push_back(std::move(e));
}

void Routine_Scheduler::Resume_All(std::vector<Entry>& list) {
    // Resuming may queue new waits on the same list; take the batch out first.
    std::vector<Entry> batch;
    batch.swap(list);
    for (Entry& e : batch) {
        // A dead owner has already destroyed the frame: never touch the handle then.
        if (e.Owner)
            e.Handle.resume();
    }
}

void Routine_Scheduler::Resume_Frame_Waiters() {
    // Next-frame waits made earlier in this very frame (in Start, Update, a button handler) stay for
    // the next one; then the due ones resume with the timed and operation waits, in queued order.
    std::vector<Entry> due;
    std::vector<Entry> keep;
    for (Entry& e : next_frame_) {
        if (!e.Owner)
            continue;
        (e.Frame < frame_ ? due : keep).push_back(std::move(e));
    }
    next_frame_.swap(keep);
    keep.clear();
    for (Entry& e : timed_) {
        if (!e.Owner)
            continue;
        (e.Wake_Time <= time_ ? due : keep).push_back(std::move(e));
    }
    timed_.swap(keep);
    keep.clear();
    for (Entry& e : operations_) {
        if (!e.Owner)
            continue;
        (e.Operation->Done ? due : keep).push_back(std::move(e));
    }
    operations_.swap(keep);
    for (Entry& e : due)
        if (e.Owner)
            e.Handle.resume();
}

void Routine_Scheduler::Resume_End_Of_Frame() { Resume_All(end_of_frame_); }
void Routine_Scheduler::Resume_Physics_Waiters() { Resume_All(physics_); }

size_t Routine_Scheduler::Pending_Count() const {
    size_t n = 0;
    for (auto* list : {&next_frame_, &timed_, &operations_, &end_of_frame_, &physics_})
        for (const Entry& e : *list)
            if (e.Owner)
                ++n;
    return n;
}

// --- awaitables ---

void Wait_Seconds::await_suspend(Routine::Handle h) const {
    auto* s = h.promise().Scheduler;
    s->Add_Timed(h, s->Time() + static_cast<double>(Seconds));
}
void Next_Frame::await_suspend(Routine::Handle h) const { h.promise().Scheduler->Add_Next_Frame(h); }
void End_Of_Frame::await_suspend(Routine::Handle h) const { h.promise().Scheduler->Add_End_Of_Frame(h); }
void Next_Physics_Step::await_suspend(Routine::Handle h) const { h.promise().Scheduler->Add_Physics_Step(h); }
void Wait_For::await_suspend(Routine::Handle h) const { h.promise().Scheduler->Add_Wait_For(h, Operation); }

}  // namespace eng
