// Routine_Scheduler: the queues of suspended routines, resumed by the engine at fixed points of the frame.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/scene/Ref.h"

namespace eng {

class Routine_Scheduler {
public:
    // Opens a frame at `game_time` seconds; the engine calls it first in each frame. A frame wait
    // made before this call is due in this frame, one made after it in the next.
    void Begin_Frame(double game_time) {
        time_ = game_time;
        ++frame_;
    }
    double Time() const { return time_; }

    void Add_Timed(Routine::Handle h, double wake_time);
    void Add_Next_Frame(Routine::Handle h);
    void Add_End_Of_Frame(Routine::Handle h);
    void Add_Physics_Step(Routine::Handle h);
    void Add_Wait_For(Routine::Handle h, std::shared_ptr<const Async_Operation> op);

    // Frame phase: routines waiting for the next frame, for elapsed seconds or for an operation.
    // A next-frame wait resumes in the frame after the one it was made in, whichever phase made it;
    // a timed or operation wait resumes in the first pass that finds it due.
    void Resume_Frame_Waiters();
    void Resume_End_Of_Frame();
    void Resume_Physics_Waiters();

    // Number of suspended routines whose owner is alive (for tests and the inspector).
    size_t Pending_Count() const;

private:
    struct Entry {
        Routine::Handle Handle;
        Ref<Component> Owner;
        double Wake_Time = 0;
        uint64_t Frame = 0;  // the frame the wait was made in
        std::shared_ptr<const Async_Operation> Operation;
    };
    Entry Make_Entry(Routine::Handle h) const;
    static void Resume_All(std::vector<Entry>& list);

    double time_ = 0;
    uint64_t frame_ = 0;
    std::vector<Entry> next_frame_;
    std::vector<Entry> timed_;
    std::vector<Entry> operations_;
    std::vector<Entry> end_of_frame_;
    std::vector<Entry> physics_;
};

}  // namespace eng
