// Tween_System: makes and drives tweens of transforms and values (move, rotate, scale, field of view).
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/fx/Tween.h"
#include "engine/scene/Transform_Math.h"

namespace eng {

class Component;
class Engine;
class Scene_Object;

// Tweens run on game time in the engine's late phase (after Late_Update). A tween reads its
// start value at its first update, so one made during a frame starts moving in that frame's
// late phase; a duration of 0 puts the target on its end value at the next update. A tween
// whose target object (or owner) is destroyed stops silently, without its completion callback.
// The default ease is Ease::Out_Quad. Several tweens on one target do not stop each other.
class Tween_System {
public:
    // The engine's tween system (owned by its Effects_System).
    static Tween_System& Of(Engine& engine);

    // World position of `object` to `target` over `seconds`.
    Tween Move(Scene_Object& object, Vec3 target, float seconds);
    // Local position (relative to the parent) to `target`.
    Tween Move_Local(Scene_Object& object, Vec3 target, float seconds);
    // World rotation to the Euler angles `target_euler` (degrees, z then x then y), the shortest way round.
    Tween Rotate(Scene_Object& object, Vec3 target_euler, float seconds);
    Tween Rotate_Local(Scene_Object& object, Vec3 target_euler, float seconds);
    Tween Scale_Local(Scene_Object& object, Vec3 target, float seconds);
    // A float member of `owner` (such as a camera's field of view in degrees) to `target`;
    // `value` must live inside `owner`, whose destruction stops the tween.
    Tween Value(Component& owner, float& value, float target, float seconds);
    // A value reached through accessors; with `owner`, stops once the owner is destroyed.
    Tween Value(std::function<float()> get, std::function<void(float)> set, float target, float seconds,
                Engine_Object* owner = nullptr);
    // The camera's field of view (degrees), as Value.
    Tween Field_Of_View(Component& camera, float& field_of_view, float target, float seconds) {
        return Value(camera, field_of_view, target, seconds);
    }
    Tween Field_Of_View(std::function<float()> get, std::function<void(float)> set, float target,
                        float seconds, Engine_Object* owner = nullptr) {
        return Value(std::move(get), std::move(set), target, seconds, owner);
    }
    // An empty sequence that starts running at once; fill it in the same frame.
    Sequence Make_Sequence();
    // A tween that only waits `seconds` and then calls its completion callback.
    Tween Delay(float seconds);

    // Advances every top-level tween by `game_delta` seconds (Effects_System calls it each frame).
    void Advance(float game_delta);
    // Top-level tweens still running (members of sequences count with their sequence).
    size_t Active_Count() const;
    // Kills every tween (their callbacks are not called).
    void Kill_All();

private:
    Tween Add(std::shared_ptr<Tween_State> state, float seconds);

    std::vector<std::shared_ptr<Tween_State>> tweens_;
};

}  // namespace eng
