// Routine_Scheduler: the queues of suspended routines, resumed by the engine at fixed points of the frame.
#pragma once

#include <memory>
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/scene/Ref.h"

namespace eng {

class Routine_Scheduler {
public:
    // Game time now, in seconds; the engine keeps it current before each resume pass.
    void Set_Time(double game_time) { time_ = game_time; }
    double Time() const { return time_; }

    void Add_Timed(Routine::Handle h, double wake_time);
    void Add_Next_Frame(Routine::Handle h);
    void Add_End_Of_Frame(Routine::Handle h);
    void Add_Physics_Step(Routine::Handle h);
    void Add_Wait_For(Routine::Handle h, std::shared_ptr<const Async_Operation> op);

    // Frame phase: routines waiting for the next frame, for elapsed seconds or for an operation.
    // Only waits registered before this call can resume in it, so a wait always spans a frame.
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
        std::shared_ptr<const Async_Operation> Operation;
    };
    Entry Make_Entry(Routine::Handle h) const;
    static void Resume_All(std::vector<Entry>& list);

    double time_ = 0;
    std::vector<Entry> next_frame_;
    std::vector<Entry> timed_;
    std::vector<Entry> operations_;
    std::vector<Entry> end_of_frame_;
    std::vector<Entry> physics_;
};

}  // namespace eng
