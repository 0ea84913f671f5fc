/*
 * Loads named materials from JSON files and caches them, so that everyone asking for a name shares
 * one object. Get looks in the cache first, then checks the name, reads the file, parses it and
 * stores the result; any failure on the way throws Load_Error and leaves the cache as it was. Code
 * can also add ready-made materials under their own names. The scene manager is given a callback
 * that drops the materials nobody outside the cache holds.
 */
#include "engine/render/Material_Library.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/scene/Content_File.h"
#include "engine/scene/Json_Direct_Parser.h"
#include "engine/scene/Load_Context.h"
#include "engine/scene/Scene_Loader.h"
#include "engine/services/Log_Text.h"

namespace eng {

using nlohmann::json;

namespace {

constexpr int kMax_Direct_Depth = 512;  // deeper files are left to nlohmann's parse, as before

// Builds messages such as "materials/wood.json: Color: expected ..."; an empty `where` leaves out
// the middle part.
[[noreturn]] void Fail(const std::string& label, const std::string& where, const std::string& message) {
    throw Load_Error(label + (where.empty() ? "" : ": " + where) + ": " + message);
}

eng::Color Read_Color(const json& j, const std::string& label, const std::string& key) {
    if (!j.is_array() || j.size() != 4)
        Fail(label, key, "expected an array of 4 numbers [r, g, b, a]");
    eng::Color c;
    for (int i = 0; i < 4; ++i) {
        if (!j[i].is_number())
            Fail(label, key, "expected an array of 4 numbers [r, g, b, a]");
        c[i] = j[i].get<float>();
        // A number such as 1e300 is valid JSON but too large for a float, so finiteness is checked
        // after the conversion.
        if (!std::isfinite(c[i]))
            Fail(label, key, "colour channels must be finite");
    }
    return c;
}

bool Read_Bool(const json& j, const std::string& label, const std::string& key) {
    if (!j.is_boolean())
        Fail(label, key, "expected true or false");
    return j.get<bool>();
}

}  // namespace

Material_Library::Material_Library(Engine& engine) : engine_(engine) {
    // The scene manager goes before the engine's extensions, so it never calls a released library.
    engine_.Scenes().Add_Asset_Cache([this] { return Release_Unused(); });
}

// Starts from the Material defaults and overwrites only the keys present, so an empty object gives
// a plain "Standard" material. Errors throw, so a half-filled material is never returned.
Material Material_Library::Parse(const json& j, const std::string& name, const std::string& label) {
    if (!j.is_object())
        Fail(label, "", "a material file is a JSON object");
    Material m(name);
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        const json& v = it.value();
        // Free text for people editing the file; it is skipped without checking its type.
        if (key == "description") {
            continue;
        } else if (key == "Shader") {
            if (!v.is_string() || v.get<std::string>().empty())
                Fail(label, key, "expected a shader name");
            m.Shader = v.get<std::string>();
        } else if (key == "Color") {
            m.Color = Read_Color(v, label, key);
        } else if (key == "Emission_Color") {
            m.Emission_Color = Read_Color(v, label, key);
        } else if (key == "Use_Vertex_Colors") {
            m.Use_Vertex_Colors = Read_Bool(v, label, key);
        } else if (key == "Transparent") {
            m.Transparent = Read_Bool(v, label, key);
        } else if (key == "Keywords") {
            if (!v.is_array())
                Fail(label, key, "expected an array of keyword names");
            for (const json& k : v) {
                if (!k.is_string() || k.get<std::string>().empty())
                    Fail(label, key, "keywords are non-empty strings");
                m.Enable_Keyword(k.get<std::string>());
            }
        } else {
            // Rejecting unknown keys makes a misspelling such as "Colour" fail at load instead of
            // silently leaving the default.
            Fail(label, "", "unknown key \"" + key + "\"");
        }
    }
    return m;
}

Material Material_Library::Parse_Text(const std::string& text, const std::string& name,
                                      const std::string& label) {
    // Read as every content file is: directly when it can, else by nlohmann, which has the verdict.
    json j;
    if (!Parse_Json_Direct(text, j, kMax_Direct_Depth)) {
        // The last argument turns exceptions off: bad text comes back as a discarded value, which
        // is reported below with the file's label.
        j = json::parse(text, nullptr, false);
        if (j.is_discarded())
            Fail(label, "", "not valid JSON");
    }
    return Parse(j, name, label);
}

std::shared_ptr<Material> Material_Library::Get(const std::string& name) {
    // A cached name returns before any name or file check, so materials put in through Add need no
    // file and may have names that Get would refuse to load.
    if (auto found = Find(name))
        return found;
    const std::string label = "materials/" + name + ".json";
    // Has to come before the path is built, so that a refused name is never used to open a file.
    // The message escapes the name because it may hold odd characters.
    if (!Scene_Loader::Is_Safe_Name(name))
        throw Load_Error("material name \"" + Log_Text::Escaped(name) +
                         "\" is not a plain name inside content/materials");
    const std::string path = Content_File_Path(engine_.Loader().Content_Root(), "materials", name);
    std::string text;
    // Fail never returns, so the error cases need no break and only a successful read reaches the
    // parsing.
    switch (Read_Content_File(path, text, std::numeric_limits<size_t>::max())) {
        case Content_Read::Ok: break;
        case Content_Read::Cannot_Open: Fail(label, "", "material not found (no file " + path + ")");
        case Content_Read::Cannot_Read: Fail(label, "", "cannot read the file");
    }
    auto material = std::make_shared<Material>(Parse_Text(text, name, label));
    // Stored only after parsing succeeded; after a failure the next Get reads the file again, so a
    // corrected file can load.
    cache_[name] = material;
    return material;
}

std::shared_ptr<Material> Material_Library::Find(const std::string& name) const {
    auto it = cache_.find(name);
    return it == cache_.end() ? nullptr : it->second;
}

void Material_Library::Add(std::shared_ptr<Material> material) {
    if (!material)
        return;
    if (material->Name.empty())
        throw std::invalid_argument("a material added to the library needs a name");
    const std::string name = material->Name;
    // Replaces an entry of the same name; holders of the old material keep it, and later Get calls
    // return the new one. The key is the name at this moment, so changing Name afterwards does not
    // move the entry.
    cache_[name] = std::move(material);
}

size_t Material_Library::Release_Unused() {
    size_t released = 0;
    for (auto it = cache_.begin(); it != cache_.end();) {
        // A count of 1 means the cache is the only owner. A later Get of that name loads the file
        // afresh, while a material that came from Add is gone for good.
        if (it->second.use_count() == 1) {
            // Erasing invalidates the iterator, so the loop goes on from the one that erase
            // returns.
            it = cache_.erase(it);
            ++released;
        } else {
            ++it;
        }
    }
    return released;
}

}  // namespace eng
