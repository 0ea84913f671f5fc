/*
 * Works out a track's value for a moment in time and writes it to its target. Apply samples the
 * keys into four floats, then either sets a transform property directly or wraps the numbers as
 * JSON and hands them to the component field's own reader. A field that is missing or rejects its
 * value marks the track as broken, and from then on Apply returns at once.
 */
#include "engine/fx/Animation_Track.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/scene/Component_Type.h"
#include "engine/scene/Load_Context.h"
#include "engine/scene/Scene_Object.h"
#include "engine/services/Engine_Log.h"
#include "engine/services/Log_Text.h"

namespace eng {

namespace {

// Lets a field's own reader parse a value written at run time; anything it rejects throws.
class Value_Context final : public Load_Context {
public:
    // The value is written on the spot, so there is no later point at which a reference could be
    // resolved. Fail throws the Load_Error that Apply catches.
    void Defer_Reference(std::string, std::function<bool(Engine_Object*)>,
                         std::function<void(Engine_Object*)>) override {
        Fail("references cannot be animated");
    }
    [[noreturn]] void Fail(const std::string& message) const override { throw Load_Error(message); }
};

}  // namespace

bool Animation_Track::Is_Transform_Property(const std::string& property) {
    return property == "Local_Position" || property == "Local_Scale" || property == "Local_Euler_Angles";
}

// Needs at least one key, keys in ascending time, no more than four values per key, and as many
// values in each key as in the first. Slots of `out` beyond that number stay 0.
void Animation_Track::Sample(float time, float out[4]) const {
    const size_t n = Keys.front().Values.size();
    for (size_t i = 0; i < 4; ++i) out[i] = 0;
    // The last key at or before `time`, and the one after it.
    size_t k = 0;
    while (k + 1 < Keys.size() && Keys[k + 1].Time <= time) ++k;
    const Animation_Key& a = Keys[k];
    // These cases hold a key's value as it is: true/false tracks, times at or past the last key,
    // and times up to the first.
    if (Boolean || k + 1 == Keys.size() || time <= a.Time) {
        for (size_t i = 0; i < n; ++i) out[i] = a.Values[i];
        return;
    }
    const Animation_Key& b = Keys[k + 1];
    const float span = b.Time - a.Time;
    // With keys of 0 at 0 s and 1 at 0.2 s, a time of 0.05 gives u = 0.25 and a value of 0.25.
    const float u = span > 0 ? (time - a.Time) / span : 1.0f;
    for (size_t i = 0; i < n; ++i) out[i] = a.Values[i] + (b.Values[i] - a.Values[i]) * u;
}

void Animation_Track::Apply(Scene_Object& own, float time, Engine_Log& log) {
    if (broken_ || Keys.empty())
        return;
    float v[4];
    Sample(time, v);
    if (Is_Transform_Property(Property)) {
        // Has_Object tells "no object named" from "named but gone". Without it, losing the named
        // object would make the track move the animator's own.
        Scene_Object* o = Has_Object ? Object.Get() : &own;
        if (!o)
            return;
        const Vec3 value(v[0], v[1], v[2]);
        if (Property == "Local_Position")
            o->Set_Local_Position(value);
        else if (Property == "Local_Scale")
            o->Set_Local_Scale(value);
        else
            o->Set_Local_Euler_Angles(value);
        return;
    }
    Component* target = Target.Get();
    if (!target)
        return;
    const Field* field = Type_Registry::Instance().Of(*target).Find_Field(Property);
    if (!field) {
        // Limits the error to one line, as this runs every frame. A missing target above does not
        // set it, so that track is tried again.
        broken_ = true;
        log.Error(own.Name() + ": Animator: " + target->Type_Name() + " has no field \"" +
                  Log_Text::Escaped(Property) + "\" to animate");
        return;
    }
    // Starts as null, and push_back turns null into an array; the field's reader thus sees
    // true/false, a single number or a list.
    nlohmann::json value;
    const size_t n = Keys.front().Values.size();
    if (Boolean)
        value = v[0] != 0;
    else if (n == 1)
        value = v[0];
    else
        for (size_t i = 0; i < n; ++i) value.push_back(v[i]);
    try {
        Value_Context ctx;
        field->Read(*target, value, ctx);
    } catch (const Load_Error& e) {
        broken_ = true;
        log.Error(own.Name() + ": Animator: cannot animate " + target->Type_Name() + "." +
                  Log_Text::Escaped(Property) + ": " + e.what());
    }
}

}  // namespace eng
