/*
 * Keeps one table of component types by name and runs the operations that scene data binds by
 * name. An Operation_Call finds its target's type in the registry, then the named operation in
 * that type. Reading a call defers its target to two callbacks: one checks that the object is a
 * component offering the operation, the other stores it.
 */
#include "engine/scene/Component_Type.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "engine/scene/Field_Traits.h"

namespace eng {

// The first match wins if names repeat. The pointer leads into Fields, so growing that vector can
// leave it dangling.
const Field* Component_Type::Find_Field(std::string_view name) const {
    for (const Field& f : Fields)
        if (f.Name == name)
            return &f;
    return nullptr;
}

const Operation* Component_Type::Find_Operation(std::string_view name) const {
    for (const Operation& op : Operations)
        if (op.Name == name)
            return &op;
    return nullptr;
}

Type_Registry& Type_Registry::Instance() {
    // Built on the first call, so registrations from static initialisers work in whatever order
    // the .cpp files initialise.
    static Type_Registry registry;
    return registry;
}

void Type_Registry::Add(std::unique_ptr<Component_Type> type) {
    const std::string name = type->Name;
    // Scenes name types by their bare name, so two types of one name would make files ambiguous.
    if (types_.count(name)) {
        std::fprintf(stderr, "component type %s is registered twice\n", name.c_str());
        std::abort();
    }
    types_[name] = std::move(type);
}

const Component_Type* Type_Registry::Find(std::string_view name) const {
    auto it = types_.find(std::string(name));
    return it == types_.end() ? nullptr : it->second.get();
}

const Component_Type& Type_Registry::Of(const Component& c) const {
    const Component_Type* type = Find(c.Type_Name());
    if (!type) {
        std::fprintf(stderr, "component type %s was never registered\n", c.Type_Name());
        std::abort();
    }
    return *type;
}

std::vector<std::string> Type_Registry::Names() const {
    std::vector<std::string> names;
    for (auto& [name, type] : types_) names.push_back(name);
    // The hash map has no fixed order; sorting makes the result repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

bool Operation_Call::Invoke() const {
    Component* target = Target.Get();
    if (!target)
        return false;
    // A target of an unregistered type aborts in Of; only a missing operation gives false.
    const eng::Operation* op = Type_Registry::Instance().Of(*target).Find_Operation(Operation);
    if (!op)
        return false;
    op->Invoke(*target);
    return true;
}

void Field_Traits<Operation_Call>::Read(Operation_Call& m, const nlohmann::json& j, Load_Context& ctx) {
    if (!j.is_object() || !j.contains("target") || !j.contains("operation") || !j["target"].is_string() ||
        !j["operation"].is_string())
        ctx.Fail("expected {\"target\": \"path:Type\", \"operation\": \"Name\"}");
    m.Operation = j["operation"].get<std::string>();
    const std::string op = m.Operation;
    // The check owns its copy of the name, but the setter refers to m, which must stay at its
    // address until the setter has run.
    ctx.Defer_Reference(
        j["target"].get<std::string>(),
        [op](Engine_Object* o) {
            auto* c = dynamic_cast<Component*>(o);
            if (!c)
                return false;
            // Find, not Of: here an unregistered type fails the check instead of aborting.
            const Component_Type* type = Type_Registry::Instance().Find(c->Type_Name());
            return type && type->Find_Operation(op);
        },
        [&m](Engine_Object* o) { m.Target = dynamic_cast<Component*>(o); });
}

void Field_Traits<Operation_Call>::Write(const Operation_Call& m, nlohmann::json& j, Save_Context& ctx) {
    j = nlohmann::json{{"target", ctx.Reference_To(m.Target.Get())}, {"operation", m.Operation}};
}

}  // namespace eng
