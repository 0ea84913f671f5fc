/*
 * Builds scene objects from JSON in two passes. The first creates objects, components and children
 * recursively and sets their fields, while references are only noted down; Resolve then looks up
 * the noted texts once their targets exist. A prefab is built by a nested builder with its own ids
 * and references, and the fields of the instance are then applied on top. The place text grows and
 * shrinks with the recursion, so that a failure can say where in the file it arose.
 */
#include "engine/scene/File_Builder.h"

#include "engine/scene/Component_Type.h"
#include "engine/scene/Engine.h"
#include "engine/services/Log_Text.h"

namespace eng {

using nlohmann::json;

namespace {

constexpr int kMax_Object_Depth = 100;

}  // namespace

Scene_Object& File_Builder::Build_Object(const json& j, Scene_Object* parent) {
    if (!j.is_object())
        Fail("expected an object");
    // Building, waking and destroying objects recurse through the children: a limit keeps a
    // crafted file from overflowing the stack. Real scenes nest a handful of levels.
    if (object_depth_ >= kMax_Object_Depth)
        Fail("objects nest deeper than " + std::to_string(kMax_Object_Depth) + " levels");
    // Counts this object for as long as its subtree is being built. The destructor also runs when
    // a failure unwinds the stack, so the count stays right.
    struct Deeper {
        int& Depth;
        explicit Deeper(int& d) : Depth(d) { ++Depth; }
        ~Deeper() { --Depth; }
    } deeper(object_depth_);
    const Object_Keys keys(j);
    Scene_Object* o = nullptr;
    if (keys[kPrefab]) {
        const json& p = *keys[kPrefab];
        if (!p.is_string())
            Fail("\"prefab\" must be a prefab name");
        const std::string name = p.get<std::string>();
        std::shared_ptr<const json> doc;
        try {
            doc = Load_Prefab_Doc(name);
        } catch (const Load_Error& e) {
            Fail(e.what());  // say where the missing or broken prefab is used
        }
        // A prefab is a file of its own: its ids and paths resolve inside it.
        File_Builder inner(engine_, "prefabs/" + name + ".json", staging_);
        // Handed on so that prefabs inside this prefab can be loaded as well.
        inner.Load_Prefab_Doc = Load_Prefab_Doc;
        inner.depth_ = depth_ + 1;
        // The guard above has already counted this object and the nested call counts the prefab's
        // root again. With the count at 5 here, the inner builder starts at 4 and its root brings
        // it back to 5.
        inner.object_depth_ = object_depth_ - 1;  // its root takes this object's place
        // The object limit can't stop a prefab whose root is itself a prefab, because the line
        // above keeps that count level. This separate count does: 16 nested prefabs pass and the
        // 17th fails.
        if (inner.depth_ > 16)
            Fail("prefab \"" + Log_Text::Escaped(name) +
                 "\" nests too deeply (a prefab that contains itself?)");
        Scene_Object& built = inner.Build_Object(*doc, parent);
        inner.prefab_root_ = &built;
        // Must run before the instance's fields are applied. Those may rename the root, and paths
        // inside the prefab begin with its own name; they may also resize lists whose elements are
        // waiting for a reference.
        inner.Resolve();
        // Inner uses go in ahead of the prefab that contains them, so the list runs from the
        // innermost outwards.
        for (auto& use : inner.Prefab_Uses) Prefab_Uses.push_back(use);
        Prefab_Uses.emplace_back(doc, &built);
        o = &built;
    } else {
        // Only an object without a parent is placed in staging; the others are reached through
        // their parent.
        o = &engine_.Create_Object(Name_Of(keys), parent, parent ? nullptr : &staging_);
    }
    Apply_Object_Fields(keys, *o);
    return *o;
}

void File_Builder::Resolve() {
    for (const Pending& p : pending_) {
        // Restores the place where the reference was read, so a failure points there and not at
        // the end of the build.
        place_ = p.Where;
        place_marks_.assign(1, 0);
        Engine_Object* target = Find_Target(p.Text, p.Accepts);
        if (!target)
            Fail("reference \"" + Log_Text::Escaped(p.Text) + "\" names nothing of the right type");
        p.Assign(target);
    }
    pending_.clear();
    place_.clear();
    place_marks_.clear();
}

// Writes the index into a local buffer from the back, lowest digit first: 12 stores '2', then '1'
// before it. The do-while gives 0 its one digit, and 24 characters are enough for the 20 digits of
// a 64-bit number. Push takes no fourth part, so d is appended afterwards; callers still need just
// one Pop.
void File_Builder::Push_Indexed(std::string_view a, size_t index, std::string_view b, std::string_view c,
                                std::string_view d) {
    char digits[24];
    char* first = digits + sizeof digits;
    do {
        *--first = static_cast<char>('0' + index % 10);
        index /= 10;
    } while (index != 0);
    Push(a, std::string_view(first, static_cast<size_t>(digits + sizeof digits - first)), b, c);
    place_.append(d);
}

std::string File_Builder::Name_Of(const File_Builder::Object_Keys& keys) {
    if (!keys[kName])
        Fail("an object needs a \"name\"");
    if (!keys[kName]->is_string())
        Fail("\"name\" must be a string");
    return keys[kName]->get<std::string>();
}

// Applies only the keys that are present. For a prefab instance the absent ones therefore keep the
// prefab's values, and the name is optional. Listed children are added to those the prefab already
// has.
void File_Builder::Apply_Object_Fields(const File_Builder::Object_Keys& keys, Scene_Object& o) {
    Push(place_marks_.empty() ? "" : "/", o.Name());
    if (keys.Unknown)
        Fail("unknown key \"" + *keys.Unknown + "\"");
    if (keys[kName])
        o.Set_Name(Name_Of(keys));
    if (keys[kId]) {
        if (!keys[kId]->is_string())
            Fail("\"id\" must be a string");
        const std::string id = keys[kId]->get<std::string>();
        if (ids_.count(id))
            Fail("duplicate id \"" + id + "\"");
        // Registered with this builder, not with the prefab's: an id given to an instance can be
        // used in the file that places it.
        ids_[id] = &o;
    }
    if (keys[kTag])
        Read_Value(o.Tag, *keys[kTag], "tag");
    if (keys[kLayer]) {
        Read_Value(o.Layer, *keys[kLayer], "layer");
        if (o.Layer < 0 || o.Layer > 31)
            Fail("layer must be 0..31");
    }
    if (keys[kPosition]) {
        Vec3 p;
        Read_Value(p, *keys[kPosition], "position");
        o.Set_Local_Position(p);
    }
    if (keys[kRotation]) {
        Vec3 r;
        Read_Value(r, *keys[kRotation], "rotation");
        o.Set_Local_Euler_Angles(r);
    }
    if (keys[kScale]) {
        Vec3 s;
        Read_Value(s, *keys[kScale], "scale");
        o.Set_Local_Scale(s);
    }
    if (keys[kComponents]) {
        const json& list = *keys[kComponents];
        if (!list.is_array())
            Fail("\"components\" must be an array");
        for (size_t i = 0; i < list.size(); ++i) Build_Component(list[i], o, i);
    }
    if (keys[kChildren]) {
        const json& list = *keys[kChildren];
        if (!list.is_array())
            Fail("\"children\" must be an array");
        for (size_t i = 0; i < list.size(); ++i) Build_Object(list[i], &o);
    }
    // Last, so that children are built (and woken later) as if the flag had been set in place.
    if (keys[kActive]) {
        bool active = true;
        Read_Value(active, *keys[kActive], "active");
        o.Set_Active(active);
    }
    Pop();
}

void File_Builder::Build_Component(const json& j, Scene_Object& o, size_t index) {
    // Pushed with the index alone at first, so a missing or unknown type is still reported with
    // its entry. Once the type is known, the step is replaced by a fuller one such as
    // .components[2](Tracer).
    Push_Indexed(".components[", index, "]");
    const auto type_entry = j.is_object() ? j.find("type") : j.end();
    if (type_entry == j.end() || !type_entry->is_string())
        Fail("a component needs a \"type\" name");
    const std::string type_name = type_entry->get<std::string>();
    const Component_Type* type = Type_Registry::Instance().Find(type_name);
    if (!type)
        Fail("unknown component type \"" + Log_Text::Escaped(type_name) + "\"");
    Pop();
    Push_Indexed(".components[", index, "](", type_name, ")");
    // In a prefab instance, an entry for a type the prefab already has overrides its fields.
    Component* c = nullptr;
    // Runs to the end without a break, so the last component with this type name is the one used.
    // Components attached by earlier entries of the same list are matched too.
    for (size_t i = 0; i < o.Component_Count(); ++i)
        if (type_name == o.Component_At(i).Type_Name())
            c = &o.Component_At(i);
    if (!c)
        c = &o.Attach_Component(type->Create(), false);
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (it.key() == "type")
            continue;
        if (it.key() == "enabled") {
            bool enabled = true;
            Read_Value(enabled, it.value(), "enabled");
            c->Set_Enabled(enabled);
            continue;
        }
        const Field* f = type->Find_Field(it.key());
        if (!f)
            Fail("unknown field \"" + Log_Text::Escaped(it.key()) + "\" of " + type_name);
        Push(".", it.key());
        // Passes this builder as the load context, so a reference read inside the field waits for
        // this builder's Resolve.
        f->Read(*c, it.value(), *this);
        Pop();
    }
    Pop();
}

// Splits at the last colon, so "p/c:Tracer" means component Tracer on the object at p/c. An id is
// tried before a path and wins if both match. Returns null when nothing suitable is found, and
// Resolve turns that into an error.
Engine_Object* File_Builder::Find_Target(const std::string& text,
                                         const std::function<bool(Engine_Object*)>& accepts) {
    std::string path = text;
    std::string type;
    const size_t colon = text.rfind(':');
    if (colon != std::string::npos) {
        path = text.substr(0, colon);
        type = text.substr(colon + 1);
    }
    Scene_Object* o = nullptr;
    auto id = ids_.find(path);
    if (id != ids_.end()) {
        o = id->second.Get();
    } else if (prefab_root_) {
        // Inside a prefab, paths start at the prefab's root object.
        const size_t slash = path.find('/');
        // For "Coin/Body" the part before the slash must equal the root's name, and the rest is
        // searched for below the root. Without a slash the whole text is compared, and the root
        // itself is the result.
        if (path.substr(0, slash) == prefab_root_->Name())
            o = slash == std::string::npos ? prefab_root_ : prefab_root_->Find(path.substr(slash + 1));
    } else {
        o = staging_.Find(path);
    }
    if (!o)
        return nullptr;
    // Without a type the object itself is tried first, then its components in order, so a bare
    // path also works for a reference to a component and gives the first one accepted.
    if (type.empty()) {
        if (accepts(o))
            return o;
        for (size_t i = 0; i < o->Component_Count(); ++i)
            if (accepts(&o->Component_At(i)))
                return &o->Component_At(i);
        return nullptr;
    }
    for (size_t i = 0; i < o->Component_Count(); ++i) {
        Component& c = o->Component_At(i);
        // Both tests are needed: the name selects the component, and accepts makes sure that the
        // reference's own type can hold it.
        if (type == c.Type_Name() && accepts(&c))
            return &c;
    }
    return nullptr;
}

}  // namespace eng
