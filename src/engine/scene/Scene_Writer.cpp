#include "engine/scene/Scene_Writer.h"

#include <cmath>
#include <map>
#include <memory>

#include "engine/scene/Component.h"
#include "engine/scene/Component_Type.h"
#include "engine/scene/Load_Context.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scene_Object.h"
#include "engine/services/Number_Text.h"

namespace eng {

namespace {

using ojson = nlohmann::ordered_json;

// Floats as the game writes numbers everywhere (seven significant digits), so that a value read
// from a file comes back as the same text, and not as the float's long binary expansion.
void Round_Floats(nlohmann::json& j) {
    if (j.is_number_float()) {
        const std::string text = Number_Text::Format_Float(static_cast<float>(j.get<double>()));
        // The JSON parser reads the digits back as the double that prints as them, whatever the
        // locale; a non-finite value stays as it is (and is refused by the loader).
        nlohmann::json back = nlohmann::json::parse(text, nullptr, false);
        if (back.is_number())
            j = back.get<double>();
    } else if (j.is_array() || j.is_object()) {
        for (auto& e : j) Round_Floats(e);
    }
}

ojson Ordered(const nlohmann::json& j) { return ojson::parse(j.dump()); }

std::string Path_Of(const Scene_Object& o) {
    return o.Parent() ? Path_Of(*o.Parent()) + "/" + o.Name() : o.Name();
}

// Names what the written file refers to. Objects whose path is shared with another object get an id.
class Writer_Context final : public Save_Context {
public:
    explicit Writer_Context(const std::vector<Scene_Object*>& roots) {
        for (Scene_Object* r : roots) Count_Paths(*r);
    }
    std::string Reference_To(const Engine_Object* target) const override {
        if (!target)
            return "";
        if (const auto* o = dynamic_cast<const Scene_Object*>(target))
            return Name_Of(*o);
        if (const auto* c = dynamic_cast<const Component*>(target))
            return Name_Of(c->Object()) + ":" + c->Type_Name();
        return "";
    }
    // The id written on `o`, if a reference needed one.
    std::string Id_Of(const Scene_Object& o) const {
        auto it = ids_.find(&o);
        return it == ids_.end() ? "" : it->second;
    }

private:
    void Count_Paths(const Scene_Object& o) {
        ++path_count_[Path_Of(o)];
        for (const auto& c : o.Children()) Count_Paths(*c);
    }
    std::string Name_Of(const Scene_Object& o) const {
        const std::string path = Path_Of(o);
        auto count = path_count_.find(path);
        if (count != path_count_.end() && count->second == 1)
            return path;
        auto [it, added] = ids_.try_emplace(&o, "");
        if (added)
            it->second = "ref_" + std::to_string(ids_.size());
        return it->second;
    }
    std::map<std::string, int> path_count_;
    mutable std::map<const Scene_Object*, std::string> ids_;
};

ojson Write_Component(const Component& c, Save_Context& ctx) {
    const Component_Type& type = Type_Registry::Instance().Of(c);
    const std::unique_ptr<Component> fresh = type.Create();
    ojson out = ojson::object();
    out["type"] = type.Name;
    if (!c.Enabled())
        out["enabled"] = false;
    for (const Field& f : type.Fields) {
        nlohmann::json value, fresh_value;
        f.Write(c, value, ctx);
        f.Write(*fresh, fresh_value, ctx);
        Round_Floats(value);
        Round_Floats(fresh_value);
        if (value != fresh_value)
            out[f.Name] = Ordered(value);
    }
    return out;
}

ojson Vector(const Vec3& v) {
    nlohmann::json j = nlohmann::json::array({v.x, v.y, v.z});
    Round_Floats(j);
    return Ordered(j);
}

ojson Write_Object(const Scene_Object& o, Writer_Context& ctx) {
    ojson out = ojson::object();
    out["name"] = o.Name();
    if (!o.Tag.empty())
        out["tag"] = o.Tag;
    if (o.Layer != 0)
        out["layer"] = o.Layer;
    if (!o.Active_Self())
        out["active"] = false;
    if (o.Local_Position() != Vec3(0.0f))
        out["position"] = Vector(o.Local_Position());
    // Angles come back from the quaternion a few millionths of a degree off (90 as 89.99999);
    // a ten-thousandth of a degree is finer than any placement needs and keeps the text stable.
    Vec3 euler = o.Local_Euler_Angles();
    for (int i = 0; i < 3; ++i) {
        euler[i] = std::round(euler[i] * 1e4f) / 1e4f;
        if (euler[i] >= 360.0f)
            euler[i] -= 360.0f;
    }
    if (Vector(euler) != Vector(Vec3(0.0f)))
        out["rotation"] = Vector(euler);
    if (o.Local_Scale() != Vec3(1.0f))
        out["scale"] = Vector(o.Local_Scale());
    if (o.Component_Count() > 0) {
        ojson list = ojson::array();
        for (size_t i = 0; i < o.Component_Count(); ++i)
            list.push_back(Write_Component(o.Component_At(i), ctx));
        out["components"] = std::move(list);
    }
    if (o.Child_Count() > 0) {
        ojson list = ojson::array();
        for (const auto& child : o.Children()) list.push_back(Write_Object(*child, ctx));
        out["children"] = std::move(list);
    }
    return out;
}

// Ids are known only once every reference is written; they go in right after the name.
void Insert_Ids(ojson& j, const Scene_Object& o, const Writer_Context& ctx) {
    const std::string id = ctx.Id_Of(o);
    if (!id.empty()) {
        ojson with_id = ojson::object();
        for (auto it = j.begin(); it != j.end(); ++it) {
            with_id[it.key()] = it.value();
            if (it.key() == "name")
                with_id["id"] = id;
        }
        j = std::move(with_id);
    }
    if (j.contains("children"))
        for (size_t i = 0; i < o.Child_Count(); ++i) Insert_Ids(j["children"][i], *o.Children()[i], ctx);
}

}  // namespace

std::string Scene_Writer::Write(const std::vector<Scene_Object*>& roots, const ojson& header) {
    Writer_Context ctx(roots);
    ojson doc = header.is_object() ? header : ojson::object();
    doc.erase("objects");
    ojson objects = ojson::array();
    for (const Scene_Object* r : roots) objects.push_back(Write_Object(*r, ctx));
    for (size_t i = 0; i < roots.size(); ++i) Insert_Ids(objects[i], *roots[i], ctx);
    doc["objects"] = std::move(objects);
    return doc.dump(1) + "\n";
}

std::string Scene_Writer::Write(const Scene& scene, const ojson& header) {
    return Write(scene.Root_Objects(), header);
}

}  // namespace eng
