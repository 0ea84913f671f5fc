/*
 * Converts an animator's states, events, tracks and transitions between scene JSON and their
 * structs. Reading starts with Check_Record, which refuses unknown and absent keys, then goes
 * field by field; an optional key that is not given leaves the struct's default in place. A state
 * passes its event and track lists to the vector traits, so their elements go through the readers
 * and writers here. A track's Target is different: it is handed to the load context and bound
 * later, so the track must stay where it is in memory until then.
 */
#include "engine/fx/Animator_State_Traits.h"

#include <initializer_list>

#include "engine/scene/Component_Type.h"

namespace eng {

namespace {

// Fails on anything but an object whose keys are all in `known` and that has every key in `required`.
void Check_Record(const nlohmann::json& j, const char* what, std::initializer_list<const char*> known,
                  std::initializer_list<const char*> required, Load_Context& ctx) {
    // The lookups that follow, here and in the callers, count on Fail not returning: indexing a
    // const nlohmann::json with an absent key is undefined.
    if (!j.is_object())
        ctx.Fail(std::string("expected ") + what + " object");
    for (auto it = j.begin(); it != j.end(); ++it) {
        bool ok = false;
        for (const char* k : known) ok = ok || it.key() == k;
        if (!ok)
            ctx.Fail(std::string("unknown key \"") + it.key() + "\" in " + what);
    }
    // {"Length": 1} for a state passes the loop above, since the key is known, and fails here
    // because "Name" is absent.
    for (const char* k : required)
        if (!j.contains(k))
            ctx.Fail(std::string(what) + " needs \"" + k + "\"");
}

}  // namespace

void Field_Traits<Animation_Event>::Read(Animation_Event& m, const nlohmann::json& j, Load_Context& ctx) {
    Check_Record(j, "an animation event", {"Time", "Call"}, {"Time", "Call"}, ctx);
    Field_Traits<float>::Read(m.Time, j["Time"], ctx);
    if (m.Time < 0)
        ctx.Fail("an animation event's \"Time\" must not be negative");
    Field_Traits<Operation_Call>::Read(m.Call, j["Call"], ctx);
}

void Field_Traits<Animation_Event>::Write(const Animation_Event& m, nlohmann::json& j, Save_Context& ctx) {
    j = nlohmann::json::object();
    j["Time"] = m.Time;
    // Indexing the non-const object creates the "Call" member, which the nested Write then fills
    // in place.
    Field_Traits<Operation_Call>::Write(m.Call, j["Call"], ctx);
}

void Field_Traits<Animation_Track>::Read(Animation_Track& m, const nlohmann::json& j, Load_Context& ctx) {
    Check_Record(j, "an animation track", {"Object", "Target", "Property", "Keys"}, {"Property", "Keys"},
                 ctx);
    Field_Traits<std::string>::Read(m.Property, j["Property"], ctx);
    const std::string& property = m.Property;
    // Decides which reference the track may carry: a transform property goes with an optional
    // "Object", and another property needs a "Target".
    const bool transform = Animation_Track::Is_Transform_Property(property);
    if (j.contains("Target")) {
        if (transform)
            ctx.Fail("track \"" + property + "\" animates an object: use \"Object\", not \"Target\"");
        if (!j["Target"].is_string())
            ctx.Fail("track \"" + property + "\": \"Target\" must be \"path:Type\"");
        // The reference only resolves to a component that has the field.
        ctx.Defer_Reference(
            j["Target"].get<std::string>(),
            [property](Engine_Object* o) {
                // The cast gives null for an object that is no component, and the checks below
                // turn that, an unregistered type and an absent field alike into a refused
                // reference. The lambda holds its own copy of the property name, so it does not
                // depend on m.
                auto* c = dynamic_cast<Component*>(o);
                const Component_Type* type = c ? Type_Registry::Instance().Find(c->Type_Name()) : nullptr;
                return type && type->Find_Field(property);
            },
            [&m](Engine_Object* o) { m.Target = dynamic_cast<Component*>(o); });
    } else if (!transform) {
        ctx.Fail("track \"" + property +
                 "\" needs a \"Target\" (\"path:Type\"), or a property among Local_Position, Local_Scale, "
                 "Local_Euler_Angles");
    }
    if (j.contains("Object")) {
        if (!transform)
            ctx.Fail("track \"" + property + "\" animates a field: use \"Target\", not \"Object\"");
        // Records that the key was given, so that Write puts out "Object" only for tracks that had
        // one.
        m.Has_Object = true;
        Field_Traits<Ref<Scene_Object>>::Read(m.Object, j["Object"], ctx);
    }
    const nlohmann::json& keys = j["Keys"];
    const std::string where = "track \"" + property + "\": ";
    if (!keys.is_array() || keys.empty())
        ctx.Fail(where + "\"Keys\" must be a non-empty array of [time, value...]");
    // Keys must start empty, because the loop uses m.Keys.empty() and front() to tell the first
    // key from later ones.
    m.Keys.clear();
    m.Keys.reserve(keys.size());
    for (size_t k = 0; k < keys.size(); ++k) {
        const nlohmann::json& key = keys[k];
        // The message's prefix is made only for a message: a scene has thousands of keys.
        const auto at = [&where, k] { return where + "key " + std::to_string(k) + ": "; };
        // The size tests come before key[0], so an empty array is never indexed. Sizes 2 to 5 mean
        // a time plus one to four values.
        if (!key.is_array() || key.size() < 2 || key.size() > 5 || !key[0].is_number())
            ctx.Fail(at() + "expected [time, value] or [time, x, y, ...] with up to 4 numbers");
        Animation_Key parsed;
        parsed.Time = key[0].get<float>();
        // Compares with the last accepted key only, which is enough because that one was itself
        // checked. Equal times pass: 0.2 after 0.2 is accepted, 0.2 after 0.5 is not.
        if (parsed.Time < 0 || (!m.Keys.empty() && parsed.Time < m.Keys.back().Time))
            ctx.Fail(at() + "times must be non-negative and in increasing order");
        const bool boolean = key[1].is_boolean();
        // The first key settles the kind for the whole track; later ones must match it.
        if (k == 0)
            m.Boolean = boolean;
        if (boolean != m.Boolean)
            ctx.Fail(at() + "mixes true/false keys with number keys");
        if (boolean) {
            if (key.size() != 2)
                ctx.Fail(at() + "a true/false key holds one value");
            // Flags are stored as 1 or 0, so both kinds of key share Values; m.Boolean is what
            // lets Write turn them back into true and false.
            parsed.Values.push_back(key[1].get<bool>() ? 1.0f : 0.0f);
        } else {
            parsed.Values.reserve(key.size() - 1);
            for (size_t i = 1; i < key.size(); ++i) {
                if (!key[i].is_number())
                    ctx.Fail(at() + "values must all be numbers");
                parsed.Values.push_back(key[i].get<float>());
            }
        }
        // With the size test above, this gives all keys of a track one value count: after [0, 1],
        // the key [1, 2, 3] fails with two values against one.
        if (!m.Keys.empty() && parsed.Values.size() != m.Keys.front().Values.size())
            ctx.Fail(at() + "has a different number of values than the first key");
        // The time is not counted, so [0, 1, 1] holds two values and is refused for Local_Scale.
        if (transform && parsed.Values.size() != 3)
            ctx.Fail(at() + property + " takes [time, x, y, z]");
        // Appended only after the checks, so back() and front() above refer to accepted keys.
        m.Keys.push_back(std::move(parsed));
    }
}

void Field_Traits<Animation_Track>::Write(const Animation_Track& m, nlohmann::json& j, Save_Context& ctx) {
    j = nlohmann::json::object();
    if (m.Has_Object)
        Field_Traits<Ref<Scene_Object>>::Write(m.Object, j["Object"], ctx);
    // Mirrors Read, which refuses a "Target" on a transform property and demands one otherwise.
    if (!Animation_Track::Is_Transform_Property(m.Property))
        Field_Traits<Ref<Component>>::Write(m.Target, j["Target"], ctx);
    j["Property"] = m.Property;
    nlohmann::json keys = nlohmann::json::array();
    for (const Animation_Key& k : m.Keys) {
        // The array starts with the time and the values are appended to it, giving for example
        // [0.3, false] or [0.2, 2, 2, 2].
        nlohmann::json key = nlohmann::json::array({k.Time});
        for (float v : k.Values) {
            if (m.Boolean)
                key.push_back(v != 0);
            else
                key.push_back(v);
        }
        keys.push_back(std::move(key));
    }
    j["Keys"] = std::move(keys);
}

void Field_Traits<Animator_State>::Read(Animator_State& m, const nlohmann::json& j, Load_Context& ctx) {
    Check_Record(j, "an animator state", {"Name", "Length", "Loop", "Next", "Events", "Tracks"}, {"Name"},
                 ctx);
    Field_Traits<std::string>::Read(m.Name, j["Name"], ctx);
    if (m.Name.empty())
        ctx.Fail("an animator state needs a non-empty \"Name\"");
    if (j.contains("Length"))
        Field_Traits<float>::Read(m.Length, j["Length"], ctx);
    if (m.Length < 0)
        ctx.Fail("state \"" + m.Name + "\": \"Length\" must not be negative");
    if (j.contains("Loop"))
        Field_Traits<bool>::Read(m.Loop, j["Loop"], ctx);
    if (j.contains("Next"))
        Field_Traits<std::string>::Read(m.Next, j["Next"], ctx);
    if (j.contains("Events"))
        Field_Traits<std::vector<Animation_Event>>::Read(m.Events, j["Events"], ctx);
    if (j.contains("Tracks"))
        Field_Traits<std::vector<Animation_Track>>::Read(m.Tracks, j["Tracks"], ctx);
    // Runs last because it needs the final Length, be it read or the default of 1 s. With Length
    // 0.5, an event at 0.7 fails, while one at exactly 0.5 is allowed and fires as the state ends.
    for (const Animation_Event& e : m.Events)
        if (e.Time > m.Length)
            ctx.Fail("state \"" + m.Name + "\": an event at " + std::to_string(e.Time) +
                     " s lies after the state's end");
}

void Field_Traits<Animator_State>::Write(const Animator_State& m, nlohmann::json& j, Save_Context& ctx) {
    j = nlohmann::json::object();
    j["Name"] = m.Name;
    j["Length"] = m.Length;
    j["Loop"] = m.Loop;
    if (!m.Next.empty())
        j["Next"] = m.Next;
    // Events are written even when the list is empty; Next and Tracks are left out when empty,
    // which Read takes as their defaults.
    Field_Traits<std::vector<Animation_Event>>::Write(m.Events, j["Events"], ctx);
    if (!m.Tracks.empty())
        Field_Traits<std::vector<Animation_Track>>::Write(m.Tracks, j["Tracks"], ctx);
}

void Field_Traits<Animator_Transition>::Read(Animator_Transition& m, const nlohmann::json& j,
                                             Load_Context& ctx) {
    Check_Record(j, "an animator transition", {"From", "To", "Parameter", "Value"}, {"To", "Parameter"}, ctx);
    if (j.contains("From"))
        Field_Traits<std::string>::Read(m.From, j["From"], ctx);
    Field_Traits<std::string>::Read(m.To, j["To"], ctx);
    Field_Traits<std::string>::Read(m.Parameter, j["Parameter"], ctx);
    if (j.contains("Value"))
        Field_Traits<bool>::Read(m.Value, j["Value"], ctx);
}

void Field_Traits<Animator_Transition>::Write(const Animator_Transition& m, nlohmann::json& j,
                                              Save_Context&) {
    // A list of pairs that each begin with a string becomes a JSON object. An empty From is
    // written as "", which reads back as any state.
    j = nlohmann::json{{"From", m.From}, {"To", m.To}, {"Parameter", m.Parameter}, {"Value", m.Value}};
}

}  // namespace eng
