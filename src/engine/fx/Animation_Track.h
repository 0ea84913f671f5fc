// Animation_Track: keyed values an animator state writes every frame to a transform or a component field.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace eng {

class Engine_Log;
class Scene_Object;

struct Animation_Key {
    float Time = 0;             // seconds into the state
    std::vector<float> Values;  // the value's numbers; a true/false key holds 1 or 0
};

// In scene JSON: {"Property": "Local_Scale", "Keys": [[0, 0, 0, 0], [0.2, 1, 1, 1]]} for the
// animator's own object; "Object": "path" names another object; a component field is
// {"Target": "path:Type", "Property": "Walk", "Keys": [[0, true], [0.4, false]]}.
// Numbers are interpolated linearly between keys; true/false keys hold until the next key.
// Before the first key the first value holds, after the last the last.
struct Animation_Track {
    // The transform properties; any other Property names a field of Target.
    static bool Is_Transform_Property(const std::string& property);

    Ref<Scene_Object> Object;  // transform tracks: null means the animator's own object
    bool Has_Object = false;
    Ref<Component> Target;  // field tracks
    std::string Property;   // "Local_Position", "Local_Scale", "Local_Euler_Angles" or a field name
    bool Boolean = false;
    std::vector<Animation_Key> Keys;

    // Writes the value at `time` for an animator on `own`. A target that is gone is skipped; a
    // field that cannot take the value logs one line and the track stops writing.
    void Apply(Scene_Object& own, float time, Engine_Log& log);

private:
    void Sample(float time, float out[4]) const;
    bool broken_ = false;
};

}  // namespace eng
