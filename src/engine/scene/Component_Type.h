// Component_Type and Type_Registry: per component type, a factory, its serialized fields and its bound operations.
#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/scene/Component.h"

namespace eng {

class Engine_Object;
class Load_Context;
class Save_Context;

// Maps originals to their copies while an object tree is instantiated.
using Ref_Remap = std::unordered_map<const Engine_Object*, Engine_Object*>;

// One serialized field of a component type, reached through type-erased accessors.
struct Field {
    std::string Name;
    // Reads the field from scene JSON; throws Load_Error with a message on a malformed value.
    std::function<void(Component&, const nlohmann::json&, Load_Context&)> Read;
    std::function<void(const Component&, nlohmann::json&, Save_Context&)> Write;
    std::function<void(Component& dst, const Component& src)> Copy;
    // Points references into an instantiated subtree at the copies.
    std::function<void(Component&, const Ref_Remap&)> Remap;
};

// A parameterless operation that scene data (buttons, events) may bind by name.
struct Operation {
    std::string Name;
    std::function<void(Component&)> Invoke;
};

struct Component_Type {
    std::string Name;
    std::function<std::unique_ptr<Component>()> Create;
    std::vector<Field> Fields;
    std::vector<Operation> Operations;

    const Field* Find_Field(std::string_view name) const;
    const Operation* Find_Operation(std::string_view name) const;
};

// The description a component type gives of itself in its static Describe():
//   fields("Coins", &Game_Control::Coins);
//   fields.Operation("Start_Level", &Main_Game_Control::Start_Level);
// The member templates are defined in Field_Traits.h, which the describing .cpp includes.
template <class T>
class Field_List {
public:
    explicit Field_List(Component_Type& type) : type_(type) {}
    template <class M>
    Field_List& operator()(const char* name, M T::*member);
    // A field that a base class of T declares, described as T's own (in T's order of fields).
    template <class M, class B>
    requires(std::is_base_of_v<B, T> && !std::is_same_v<B, T>) Field_List& operator()(const char* name,
                                                                                      M B::*member) {
        return (*this)(name, static_cast<M T::*>(member));
    }
    Field_List& Operation(const char* name, void (T::*method)());
    // Adds the fields and operations of base class B (call first, in a derived type's Describe).
    template <class B>
    Field_List& Include_Base() {
        Field_List<B> base(type_);
        B::Describe(base);
        return *this;
    }

private:
    Component_Type& type_;
};

class Type_Registry {
public:
    static Type_Registry& Instance();

    // Registers T (its ENG_COMPONENT name, default constructor and Describe()).
    template <class T>
    void Register();

    const Component_Type* Find(std::string_view name) const;
    const Component_Type& Of(const Component& c) const;  // aborts if c's type was never registered
    std::vector<std::string> Names() const;

private:
    void Add(std::unique_ptr<Component_Type> type);
    std::unordered_map<std::string, std::unique_ptr<Component_Type>> types_;
};

}  // namespace eng

#define ENG_CONCAT_INNER(a, b) a##b
#define ENG_CONCAT(a, b) ENG_CONCAT_INNER(a, b)
// Registers a component type at start-up. Use once, at namespace scope, in the type's .cpp.
#define ENG_REGISTER_COMPONENT(T)                                                        \
    [[maybe_unused]] static const bool ENG_CONCAT(eng_registered_component_, __LINE__) = \
        (::eng::Type_Registry::Instance().Register<T>(), true)
