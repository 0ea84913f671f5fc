#include "engine/fx/Animator_State_Traits.h"

#include <initializer_list>

namespace eng {

namespace {

// Fails on anything but an object whose keys are all in `known` and that has every key in `required`.
void Check_Record(const nlohmann::json& j, const char* what, std::initializer_list<const char*> known,
                  std::initializer_list<const char*> required, Load_Context& ctx) {
    if (!j.is_object()) ctx.Fail(std::string("expected ") + what + " object");
    for (auto it = j.begin(); it != j.end(); ++it) {
        bool ok = false;
        for (const char* k : known) ok = ok || it.key() == k;
        if (!ok) ctx.Fail(std::string("unknown key \"") + it.key() + "\" in " + what);
    }
    for (const char* k : required)
        if (!j.contains(k)) ctx.Fail(std::string(what) + " needs \"" + k + "\"");
}

}  // namespace

void Field_Traits<Animation_Event>::Read(Animation_Event& m, const nlohmann::json& j, Load_Context& ctx) {
    Check_Record(j, "an animation event", {"Time", "Call"}, {"Time", "Call"}, ctx);
    Field_Traits<float>::Read(m.Time, j["Time"], ctx);
    if (m.Time < 0) ctx.Fail("an animation event's \"Time\" must not be negative");
    Field_Traits<Operation_Call>::Read(m.Call, j["Call"], ctx);
}

void Field_Traits<Animation_Event>::Write(const Animation_Event& m, nlohmann::json& j, Save_Context& ctx) {
    j = nlohmann::json::object();
    j["Time"] = m.Time;
    Field_Traits<Operation_Call>::Write(m.Call, j["Call"], ctx);
}

void Field_Traits<Animator_State>::Read(Animator_State& m, const nlohmann::json& j, Load_Context& ctx) {
    Check_Record(j, "an animator state", {"Name", "Length", "Loop", "Next", "Events"}, {"Name"}, ctx);
    Field_Traits<std::string>::Read(m.Name, j["Name"], ctx);
    if (m.Name.empty()) ctx.Fail("an animator state needs a non-empty \"Name\"");
    if (j.contains("Length")) Field_Traits<float>::Read(m.Length, j["Length"], ctx);
    if (m.Length < 0) ctx.Fail("state \"" + m.Name + "\": \"Length\" must not be negative");
    if (j.contains("Loop")) Field_Traits<bool>::Read(m.Loop, j["Loop"], ctx);
    if (j.contains("Next")) Field_Traits<std::string>::Read(m.Next, j["Next"], ctx);
    if (j.contains("Events")) Field_Traits<std::vector<Animation_Event>>::Read(m.Events, j["Events"], ctx);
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
    if (!m.Next.empty()) j["Next"] = m.Next;
    Field_Traits<std::vector<Animation_Event>>::Write(m.Events, j["Events"], ctx);
}

void Field_Traits<Animator_Transition>::Read(Animator_Transition& m, const nlohmann::json& j, Load_Context& ctx) {
    Check_Record(j, "an animator transition", {"From", "To", "Parameter", "Value"}, {"To", "Parameter"}, ctx);
    if (j.contains("From")) Field_Traits<std::string>::Read(m.From, j["From"], ctx);
    Field_Traits<std::string>::Read(m.To, j["To"], ctx);
    Field_Traits<std::string>::Read(m.Parameter, j["Parameter"], ctx);
    if (j.contains("Value")) Field_Traits<bool>::Read(m.Value, j["Value"], ctx);
}

void Field_Traits<Animator_Transition>::Write(const Animator_Transition& m, nlohmann::json& j, Save_Context&) {
    j = nlohmann::json{{"From", m.From}, {"To", m.To}, {"Parameter", m.Parameter}, {"Value", m.Value}};
}

}  // namespace eng
