// Sequence_State: a timeline of tweens, callbacks and gaps placed at times, driven as one tween.
#pragma once

#include <memory>
#include <vector>

#include "engine/fx/Tween_State.h"

namespace eng {

class Sequence_State final : public Tween_State {
public:
    // Places `tween` to start `at` seconds into the timeline; it leaves its own driver.
    void Insert(double at, std::shared_ptr<Tween_State> tween);
    void Insert_Callback(double at, std::function<void()> callback);
    // Extends the timeline to at least `end` seconds without placing anything.
    void Extend_To(double end);
    // The timeline's length: the latest end of anything on it.
    double Length() const;
    // Where the last appended or inserted item starts (for Join).
    double Last_Start() const { return last_start_; }

    bool Advance_To(double local) override;
    void Kill() override;
    void Complete() override;
    double Total_Duration() const override { return Delay + Length(); }
    bool Contains(const Tween_State* other) const override;

private:
    struct Item {
        double At = 0;
        std::shared_ptr<Tween_State> Tween;  // or:
        std::function<void()> Callback;      // or neither: a gap marker
        bool Done = false;
    };
    std::vector<Item> items_;
    double last_start_ = 0;
};

}  // namespace eng
