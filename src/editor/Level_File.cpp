/*
 * Converts between level files and Level_Design, sending both directions through the engine's
 * scene loader in a short-lived scene. Reading builds the objects from the text, takes the design
 * from the root objects and then picks the description out of the JSON. Writing goes the other
 * way: the design becomes JSON, the loader builds it, and the scene writer turns the built scene
 * into the final text. Write_Text does not touch the disk; Save_Text stores the text it is given.
 * Loader exceptions are turned into a false result with a message.
 */
#include "editor/Level_File.h"

#include <cctype>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/scene/Engine.h"
#include "engine/scene/Load_Context.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scene_Loader.h"
#include "engine/scene/Scene_Manager.h"
#include "engine/scene/Scene_Writer.h"
#include "engine/services/Log_Text.h"

namespace neon {

namespace {

// A scene of its own for one load, dropped again (with everything built in it) when it goes.
class Scratch_Scene {
public:
    Scratch_Scene(eng::Engine& engine, const std::string& name)
        : engine_(engine), scene_(engine.Scenes().Create_Scene(name)) {}
    // Its objects go at once; the empty scene itself goes with the engine's next scene phase, so a
    // running game's own loads and unloads keep their place in the frame.
    ~Scratch_Scene() {
        for (eng::Scene_Object* root : scene_.Root_Objects()) engine_.Destroy_Now(*root);
        engine_.Scenes().Unload_Scene_Async(scene_);
    }
    eng::Scene& Get() { return scene_; }

private:
    eng::Engine& engine_;
    // Created through the engine's scene manager and unloaded through it as well; only the
    // reference is kept here.
    eng::Scene& scene_;
};

}  // namespace

Level_File::Level_File(eng::Engine& engine) : engine_(engine) {}

bool Level_File::Is_Level_Name(const std::string& name) {
    if (name.empty() || name.size() > 64)
        return false;
    // The cast matters because isalnum is undefined for negative values, which a plain char can
    // hold. Dots and slashes fail the test, so "../x" is refused.
    for (char ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch)) && ch != '_' && ch != '-')
            return false;
    return true;
}

// Joins the name as given without checking it; Exists, Load and Save_Text test Is_Level_Name
// before they use the path.
std::filesystem::path Level_File::Path_Of(const std::string& name) const {
    return engine_.Loader().Content_Root() / "scenes" / (name + ".json");
}

bool Level_File::Exists(const std::string& name) const {
    // With an error code, a failing file system query makes the answer false instead of throwing.
    std::error_code ec;
    return Is_Level_Name(name) && std::filesystem::is_regular_file(Path_Of(name), ec);
}

bool Level_File::Load(const std::string& name, Level_Design& out, std::string& error) {
    if (!Is_Level_Name(name)) {
        error = "level name \"" + eng::Log_Text::Escaped(name) +
                "\" is not allowed (1 to 64 letters, digits, '_' or '-')";
        return false;
    }
    std::ifstream in(Path_Of(name), std::ios::binary);
    if (!in) {
        error = Path_Of(name).string() + ": cannot be read";
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    return Load_Text(text.str(), Path_Of(name).string(), out, error);
}

bool Level_File::Load_Text(const std::string& text, const std::string& label, Level_Design& out,
                           std::string& error) {
    // The counter keeps names apart, since an earlier scratch scene may still be waiting for its
    // unload. The object must outlive the use of `roots`, whose pointers lead into its scene.
    Scratch_Scene scratch(engine_, "editor_read_" + std::to_string(++scratch_));
    std::vector<eng::Scene_Object*> roots;
    try {
        roots = engine_.Loader().Load_Scene_Text(text, label, scratch.Get());
    } catch (const eng::Load_Error& e) {
        error = e.what();
        return false;
    }
    if (!Level_Design::From_Roots(roots, out, error)) {
        error = label + ": " + error;
        return false;
    }
    // Only the header is not an object: the loader has already refused anything malformed.
    const nlohmann::json doc = nlohmann::json::parse(text);
    // A description that is absent or not a string does not fail the load.
    out.Description = doc.contains("description") && doc["description"].is_string()
                          ? doc["description"].get<std::string>()
                          : "";
    return true;
}

bool Level_File::Write_Text(const Level_Design& design, std::string& text, std::string& error) {
    Scratch_Scene scratch(engine_, "editor_write_" + std::to_string(++scratch_));
    const nlohmann::ordered_json doc = design.To_Scene_Json();
    try {
        // This load is both the check and the source of the output: the writer below works from
        // the built scene, not from `doc`. The label stands where a file name would in messages.
        engine_.Loader().Load_Scene_Text(doc.dump(), "the edited level", scratch.Get());
    } catch (const eng::Load_Error& e) {
        error = e.what();
        return false;
    }
    // The description belongs to no scene object, so the writer has to be handed it separately.
    nlohmann::ordered_json header = nlohmann::ordered_json::object();
    if (doc.contains("description"))
        header["description"] = doc["description"];
    text = eng::Scene_Writer::Write(scratch.Get(), header);
    return true;
}

bool Level_File::Save_Text(const std::string& name, const std::string& text, std::string& error) {
    if (!Is_Level_Name(name)) {
        error = "level name \"" + eng::Log_Text::Escaped(name) +
                "\" is not allowed (1 to 64 letters, digits, '_' or '-')";
        return false;
    }
    const std::filesystem::path path = Path_Of(name);
    // For level "a" this is "a.json.saving" in the same folder, so the rename stays within one
    // directory.
    const std::filesystem::path temp = path.string() + ".saving";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << text;
        // Buffered text may fail only when it is pushed out, so the flush has to come before the
        // stream is tested. The enclosing block then closes the file before it is renamed.
        out.flush();
        if (!out) {
            error = temp.string() + ": cannot be written";
            std::error_code ec;
            std::filesystem::remove(temp, ec);
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        // The message is taken first because the cleanup below reuses `ec`.
        error = path.string() + ": " + ec.message();
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

}  // namespace neon
