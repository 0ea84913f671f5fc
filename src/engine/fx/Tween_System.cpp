/*
 * Defines the concrete tweens and the driver that advances them. Each factory method builds a
 * state, puts it in the shared list and returns a handle to the same state. Advance adds the frame
 * time to each running top-level tween and then drops finished ones and those taken over by a
 * sequence. Since new tweens enter the list as top-level ones, they must be placed in a sequence
 * before the next Advance, or they start on their own.
 */
#include "engine/fx/Tween_System.h"

#include <algorithm>

#include "engine/fx/Effects_System.h"
#include "engine/fx/Sequence_State.h"
#include "engine/scene/Component.h"
#include "engine/scene/Scene_Object.h"

namespace eng {

namespace {

// Position or scale of an object, as a straight line from the start value to the target.
class Vector_Tween final : public Tween_State {
public:
    enum class Channel { World_Position, Local_Position, Local_Scale };
    Vector_Tween(Scene_Object& object, Channel channel, Vec3 target)
        : object_(&object), channel_(channel), to_(target) {}

private:
    // The base class checks this before Begin and Apply, which is why those use object_ without
    // testing it.
    bool Target_Alive() const override { return static_cast<bool>(object_); }
    void Begin() override {
        switch (channel_) {
            case Channel::World_Position: from_ = object_->Position(); break;
            case Channel::Local_Position: from_ = object_->Local_Position(); break;
            case Channel::Local_Scale: from_ = object_->Local_Scale(); break;
        }
    }
    void Apply(float e) override {
        // At the end the target itself is written, so rounding in the interpolation cannot leave
        // the object slightly off.
        const Vec3 v = e >= 1 ? to_ : from_ + (to_ - from_) * e;
        switch (channel_) {
            case Channel::World_Position: object_->Set_Position(v); break;
            case Channel::Local_Position: object_->Set_Local_Position(v); break;
            case Channel::Local_Scale: object_->Set_Local_Scale(v); break;
        }
    }

    Ref<Scene_Object> object_;
    Channel channel_;
    Vec3 from_{0.0f};
    Vec3 to_;
};

// A rotation along the shorter arc between the start and the target orientation.
class Rotation_Tween final : public Tween_State {
public:
    Rotation_Tween(Scene_Object& object, bool world, Vec3 target_euler)
        : object_(&object), world_(world), to_(Quat_From_Euler(target_euler)) {}

private:
    bool Target_Alive() const override { return static_cast<bool>(object_); }
    void Begin() override {
        from_ = world_ ? object_->Rotation() : object_->Local_Rotation();
        // q and -q are the same orientation; pick the sign that makes the arc the short one.
        if (glm::dot(from_, to_) < 0)
            to_ = -to_;
    }
    void Apply(float e) override {
        // Normalizing keeps rounding errors out of the rotation that is written; the end value is
        // the stored target, unblended.
        const Quat q = e >= 1 ? to_ : glm::normalize(glm::slerp(from_, to_, e));
        if (world_)
            object_->Set_Rotation(q);
        else
            object_->Set_Local_Rotation(q);
    }

    Ref<Scene_Object> object_;
    bool world_;
    Quat from_{1, 0, 0, 0};
    Quat to_;
};

// Tweens a float through a getter and a setter, either of which may be empty. Without a getter it
// starts from the target, so every write is the target value; without a setter it only takes time.
class Value_Tween final : public Tween_State {
public:
    Value_Tween(std::function<float()> get, std::function<void(float)> set, float target,
                Engine_Object* owner)
        : get_(std::move(get)),
          set_(std::move(set)),
          to_(target),
          owner_(owner),
          has_owner_(owner != nullptr) {}

private:
    // A tween made without an owner has nothing to outlive. has_owner_ keeps that case apart from
    // an owner that has since been destroyed, where owner_ is empty too.
    bool Target_Alive() const override { return !has_owner_ || owner_; }
    void Begin() override { from_ = get_ ? get_() : to_; }
    void Apply(float e) override {
        if (set_)
            set_(e >= 1 ? to_ : from_ + (to_ - from_) * e);
    }

    std::function<float()> get_;
    std::function<void(float)> set_;
    float from_ = 0;
    float to_;
    Ref<Engine_Object> owner_;
    bool has_owner_;
};

}  // namespace

Tween_System& Tween_System::Of(Engine& engine) { return Effects_System::Of(engine).Tweens(); }

// Shared end of the factory methods. Negative durations become 0, which makes the tween finish at
// its first update after any delay.
Tween Tween_System::Add(std::shared_ptr<Tween_State> state, float seconds) {
    state->Duration = seconds > 0 ? seconds : 0;
    tweens_.push_back(state);
    return Tween(std::move(state));
}

Tween Tween_System::Move(Scene_Object& object, Vec3 target, float seconds) {
    return Add(std::make_shared<Vector_Tween>(object, Vector_Tween::Channel::World_Position, target),
               seconds);
}

Tween Tween_System::Move_Local(Scene_Object& object, Vec3 target, float seconds) {
    return Add(std::make_shared<Vector_Tween>(object, Vector_Tween::Channel::Local_Position, target),
               seconds);
}

Tween Tween_System::Scale_Local(Scene_Object& object, Vec3 target, float seconds) {
    return Add(std::make_shared<Vector_Tween>(object, Vector_Tween::Channel::Local_Scale, target), seconds);
}

Tween Tween_System::Rotate(Scene_Object& object, Vec3 target_euler, float seconds) {
    return Add(std::make_shared<Rotation_Tween>(object, true, target_euler), seconds);
}

Tween Tween_System::Rotate_Local(Scene_Object& object, Vec3 target_euler, float seconds) {
    return Add(std::make_shared<Rotation_Tween>(object, false, target_euler), seconds);
}

Tween Tween_System::Value(Component& owner, float& value, float target, float seconds) {
    // The accessors keep only this address. It stays usable because the tween checks its owner
    // before it reads or writes, which holds only if the float lives inside that owner.
    float* v = &value;
    return Add(std::make_shared<Value_Tween>([v] { return *v; }, [v](float x) { *v = x; }, target, &owner),
               seconds);
}

Tween Tween_System::Value(std::function<float()> get, std::function<void(float)> set, float target,
                          float seconds, Engine_Object* owner) {
    return Add(std::make_shared<Value_Tween>(std::move(get), std::move(set), target, owner), seconds);
}

Sequence Tween_System::Make_Sequence() {
    auto state = std::make_shared<Sequence_State>();
    // Skips Add because a sequence takes its length from its items and not from Duration.
    tweens_.push_back(state);
    return Sequence(std::move(state));
}

// The base state has an empty Begin and Apply, so just the timing and the completion callback
// remain.
Tween Tween_System::Delay(float seconds) { return Add(std::make_shared<Tween_State>(), seconds); }

void Tween_System::Advance(float game_delta) {
    // Tweens made by callbacks during this pass start with the next one.
    const size_t count = tweens_.size();
    for (size_t i = 0; i < count && i < tweens_.size(); ++i) {  // Kill_All in a callback empties the list
        std::shared_ptr<Tween_State> tween = tweens_[i];        // a copy: callbacks may grow the list
        // Members are driven by their sequence; advancing them here as well would run them on two
        // clocks.
        if (tween->In_Sequence || tween->Finished())
            continue;
        tween->Elapsed += game_delta;
        // Passes the total time and not the step, so progress does not depend on how the time was
        // cut into frames. The result can be ignored because the sweep below asks Finished.
        tween->Advance_To(tween->Elapsed);
    }
    // Removal waits until the loop is over, so indices stay valid during it. A member dropped here
    // lives on through the pointer its sequence holds.
    tweens_.erase(
        std::remove_if(tweens_.begin(), tweens_.end(),
                       [](const std::shared_ptr<Tween_State>& t) { return t->In_Sequence || t->Finished(); }),
        tweens_.end());
}

size_t Tween_System::Active_Count() const {
    // The filter is needed because members and killed tweens stay in the list until the next
    // Advance.
    return static_cast<size_t>(std::count_if(
        tweens_.begin(), tweens_.end(),
        [](const std::shared_ptr<Tween_State>& t) { return !t->In_Sequence && !t->Finished(); }));
}

void Tween_System::Kill_All() {
    std::vector<std::shared_ptr<Tween_State>> all;
    // Emptying the list first lets an Advance that is still running stop its loop. Members may be
    // killed twice, directly and through their sequence, which changes nothing.
    all.swap(tweens_);
    for (auto& t : all) t->Kill();
}

}  // namespace eng
