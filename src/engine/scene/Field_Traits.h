// Field_Traits: how each serializable member type is read from and written to scene JSON, copied and remapped.
// Include this (not Component_Type.h alone) in the .cpp that defines a component's Describe().
#pragma once

#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/scene/Component_Type.h"
#include "engine/scene/Load_Context.h"
#include "engine/scene/Operation_Call.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform_Math.h"

namespace eng {

// Declared without a body, so describing a member whose type has no specialization fails to
// compile instead of being skipped at run time. The second parameter exists for enable_if
// conditions.
template <class M, class = void>
struct Field_Traits;

// Numbers, booleans and enumerations (enumerations are written as their integer value).
template <class M>
struct Field_Traits<M, std::enable_if_t<std::is_arithmetic_v<M> || std::is_enum_v<M>>> {
    // Picks the conversion at compile time. The bool case has to come first, because bool also
    // counts as an integral type and would otherwise demand a number. The code after each check
    // relies on Fail not returning.
    static void Read(M& m, const nlohmann::json& j, Load_Context& ctx) {
        if constexpr (std::is_same_v<M, bool>) {
            if (!j.is_boolean())
                ctx.Fail("expected true or false");
            m = j.get<bool>();
        } else if constexpr (std::is_enum_v<M>) {
            if (!j.is_number_integer())
                ctx.Fail("expected an integer");
            m = static_cast<M>(j.get<long long>());
        } else if constexpr (std::is_integral_v<M>) {
            if (!j.is_number_integer())
                ctx.Fail("expected an integer");
            // Refused rather than wrapped: a wrapped number would load as some other value.
            using Limits = std::numeric_limits<M>;
            bool fits = false;
            if (j.is_number_unsigned()) {
                // Non-negative integers parsed from text are stored as unsigned, so they are
                // compared as unsigned. For an int, 18446744073709551615 is refused here; read as
                // a long long it would become -1 and seem to fit. For a uint8_t, 300 <= 255 is
                // false and fails.
                fits = j.get<unsigned long long>() <= static_cast<unsigned long long>(Limits::max());
            } else if constexpr (std::is_signed_v<M>) {
                // Parsed values that get here are negative, so the lower limit is the one that
                // matters: -200 does not fit an int8_t, whose minimum is -128.
                const long long v = j.get<long long>();
                fits =
                    v >= static_cast<long long>(Limits::min()) && v <= static_cast<long long>(Limits::max());
            } else {
                // The sign is tested before the cast. Without that, -1 would turn into the largest
                // unsigned value and pass as a valid uint64_t.
                fits = j.get<long long>() >= 0 && static_cast<unsigned long long>(j.get<long long>()) <=
                                                      static_cast<unsigned long long>(Limits::max());
            }
            if (!fits)
                ctx.Fail(j.dump() + " is out of range (" + std::to_string(+Limits::min()) + " to " +
                         std::to_string(+Limits::max()) + ")");
            // Reads the value back through the same signedness it is stored with. The range check
            // above has made the narrowing cast exact.
            if (j.is_number_unsigned())
                m = static_cast<M>(j.get<unsigned long long>());
            else
                m = static_cast<M>(j.get<long long>());
        } else {
            // Whole numbers are accepted for floating-point members too: 3 loads as 3.0.
            if (!j.is_number())
                ctx.Fail("expected a number");
            m = static_cast<M>(j.get<double>());
        }
    }
    static void Write(const M& m, nlohmann::json& j, Save_Context&) {
        if constexpr (std::is_enum_v<M>)
            j = static_cast<long long>(m);
        else
            j = m;
    }
    // These values hold no references, so a copied component needs nothing redirected.
    static void Remap(M&, const Ref_Remap&) {}
};

template <>
struct Field_Traits<std::string> {
    static void Read(std::string& m, const nlohmann::json& j, Load_Context& ctx) {
        if (!j.is_string())
            ctx.Fail("expected a string");
        m = j.get<std::string>();
    }
    static void Write(const std::string& m, nlohmann::json& j, Save_Context&) { j = m; }
    static void Remap(std::string&, const Ref_Remap&) {}
};

// glm vectors as arrays of numbers: [x, y], [x, y, z], [r, g, b, a].
template <glm::length_t N>
struct Field_Traits<glm::vec<N, float, glm::defaultp>> {
    using V = glm::vec<N, float, glm::defaultp>;
    static void Read(V& m, const nlohmann::json& j, Load_Context& ctx) {
        // The length must match exactly: [1, 2] is refused for a vec3 and not padded with zero.
        // The loop depends on this, as indexing a const json array past its end is undefined.
        if (!j.is_array() || j.size() != static_cast<size_t>(N))
            ctx.Fail("expected an array of " + std::to_string(N) + " numbers");
        for (glm::length_t i = 0; i < N; ++i) {
            if (!j[i].is_number())
                ctx.Fail("expected an array of " + std::to_string(N) + " numbers");
            m[i] = j[i].get<float>();
        }
    }
    static void Write(const V& m, nlohmann::json& j, Save_Context&) {
        j = nlohmann::json::array();
        for (glm::length_t i = 0; i < N; ++i) j.push_back(m[i]);
    }
    static void Remap(V&, const Ref_Remap&) {}
};

// Integer glm vectors (ranges such as a coin range) as arrays of integers: [x, y].
template <glm::length_t N>
struct Field_Traits<glm::vec<N, int, glm::defaultp>> {
    using V = glm::vec<N, int, glm::defaultp>;
    static void Read(V& m, const nlohmann::json& j, Load_Context& ctx) {
        if (!j.is_array() || j.size() != static_cast<size_t>(N))
            ctx.Fail("expected an array of " + std::to_string(N) + " integers");
        for (glm::length_t i = 0; i < N; ++i) {
            if (!j[i].is_number_integer())
                ctx.Fail("expected an array of " + std::to_string(N) + " integers");
            // Goes through the scalar reader for its range check, so 3000000000 fails with the int
            // limits in the message instead of wrapping. The test above runs first to give a wrong
            // element type the array message.
            Field_Traits<int>::Read(m[i], j[i], ctx);
        }
    }
    static void Write(const V& m, nlohmann::json& j, Save_Context&) {
        j = nlohmann::json::array();
        for (glm::length_t i = 0; i < N; ++i) j.push_back(m[i]);
    }
    static void Remap(V&, const Ref_Remap&) {}
};

template <class T>
struct Field_Traits<Ref<T>> {
    // Null clears the member at once. A string can't be looked up yet, since its target may come
    // later in the file, so the lookup is handed to the context together with a type test and an
    // assignment. The assignment holds the address of m, so m must not move or be destroyed until
    // references are resolved.
    static void Read(Ref<T>& m, const nlohmann::json& j, Load_Context& ctx) {
        if (j.is_null()) {
            m = nullptr;
            return;
        }
        if (!j.is_string())
            ctx.Fail("expected a reference (an id, a path or \"path:Type\") or null");
        ctx.Defer_Reference(
            j.get<std::string>(), [](Engine_Object* o) { return dynamic_cast<T*>(o) != nullptr; },
            [&m](Engine_Object* o) { m = dynamic_cast<T*>(o); });
    }
    // An empty reference is written as null, which Read turns back into an empty reference.
    static void Write(const Ref<T>& m, nlohmann::json& j, Save_Context& ctx) {
        if (m)
            j = ctx.Reference_To(m.Get());
        else
            j = nullptr;
    }
    // Redirects a reference only when its target is a key of the map. A target outside the map is
    // left alone, so a copy goes on pointing at the same outside object as its source.
    static void Remap(Ref<T>& m, const Ref_Remap& map) {
        if (!m)
            return;
        auto it = map.find(m.Get());
        if (it != map.end())
            m = dynamic_cast<T*>(it->second);
    }
};

template <class X>
struct Field_Traits<std::vector<X>> {
    static void Read(std::vector<X>& m, const nlohmann::json& j, Load_Context& ctx) {
        if (!j.is_array())
            ctx.Fail("expected an array");
        // Clearing before the resize gives new default elements, so nothing of an earlier list
        // shows through. An override in a prefab instance thus replaces the whole list: two
        // entries over a list of five leave two.
        m.clear();
        m.resize(j.size());  // sized first: deferred reference assignments keep pointing at elements
        for (size_t i = 0; i < j.size(); ++i) Field_Traits<X>::Read(m[i], j[i], ctx);
    }
    static void Write(const std::vector<X>& m, nlohmann::json& j, Save_Context& ctx) {
        j = nlohmann::json::array();
        for (const X& x : m) {
            // A new value for each element, since it is moved into the array at the end of the
            // pass.
            nlohmann::json e;
            Field_Traits<X>::Write(x, e, ctx);
            j.push_back(std::move(e));
        }
    }
    static void Remap(std::vector<X>& m, const Ref_Remap& map) {
        for (X& x : m) Field_Traits<X>::Remap(x, map);
    }
};

// {"target": "path:Type", "operation": "Name"}
template <>
struct Field_Traits<Operation_Call> {
    static void Read(Operation_Call& m, const nlohmann::json& j, Load_Context& ctx);
    static void Write(const Operation_Call& m, nlohmann::json& j, Save_Context& ctx);
    // Only Target is redirected, so a copied call keeps its operation and runs it on the mapped
    // component.
    static void Remap(Operation_Call& m, const Ref_Remap& map) {
        Field_Traits<Ref<Component>>::Remap(m.Target, map);
    }
};

// An event is written as its list of calls.
template <>
struct Field_Traits<Event> {
    // Shares the vector code, so loading an event replaces its calls as a whole and does not
    // append to them.
    static void Read(Event& m, const nlohmann::json& j, Load_Context& ctx) {
        Field_Traits<std::vector<Operation_Call>>::Read(m.Calls, j, ctx);
    }
    static void Write(const Event& m, nlohmann::json& j, Save_Context& ctx) {
        Field_Traits<std::vector<Operation_Call>>::Write(m.Calls, j, ctx);
    }
    static void Remap(Event& m, const Ref_Remap& map) {
        Field_Traits<std::vector<Operation_Call>>::Remap(m.Calls, map);
    }
};

// Turns a member pointer into a type-erased Field. M is deduced from the pointer and selects the
// Field_Traits used by the closures. They cast from Component to T without a check, so a Field may
// be applied only to components that are a T or derive from it. Returning the list lets calls be
// chained.
template <class T>
template <class M>
Field_List<T>& Field_List<T>::operator()(const char* name, M T::*member) {
    Field f;
    f.Name = name;
    f.Read = [member](Component& c, const nlohmann::json& j, Load_Context& ctx) {
        Field_Traits<M>::Read(static_cast<T&>(c).*member, j, ctx);
    };
    f.Write = [member](const Component& c, nlohmann::json& j, Save_Context& ctx) {
        Field_Traits<M>::Write(static_cast<const T&>(c).*member, j, ctx);
    };
    // Plain assignment, so a copied Ref still names the source's target until Remap runs on the
    // copy. That is why copying a group of objects takes both steps, with Remap second.
    f.Copy = [member](Component& dst, const Component& src) {
        static_cast<T&>(dst).*member = static_cast<const T&>(src).*member;
    };
    f.Remap = [member](Component& c, const Ref_Remap& map) {
        Field_Traits<M>::Remap(static_cast<T&>(c).*member, map);
    };
    type_.Fields.push_back(std::move(f));
    return *this;
}

// Stores a method without arguments or result under a name, so that it can be called through a
// plain Component&. The cast is unchecked here as well: the component passed in must be a T.
template <class T>
Field_List<T>& Field_List<T>::Operation(const char* name, void (T::*method)()) {
    type_.Operations.push_back({name, [method](Component& c) { (static_cast<T&>(c).*method)(); }});
    return *this;
}

// Builds the description of T: its name, a factory, and the fields and operations that Describe
// adds.
template <class T>
void Type_Registry::Register() {
    auto type = std::make_unique<Component_Type>();
    type->Name = T::Static_Type_Name;
    type->Create = [] {
        auto c = std::make_unique<T>();
        // Has to be set here, where the concrete type is still known. Once the pointer is a
        // Component, the overridden phases can no longer be worked out from it, and the engine
        // would not know which phase lists the component belongs in.
        c->phases_ = Component::Phases_Of<T>();
        return std::unique_ptr<Component>(std::move(c));
    };
    Field_List<T> fields(*type);
    T::Describe(fields);
    // Comes last: Describe fills the object through fields, and after the move type is null.
    Add(std::move(type));
}

}  // namespace eng
