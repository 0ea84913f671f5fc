// Load_Context and Save_Context: what a field needs from the scene loader and writer while it is read or written.
#pragma once

#include <functional>
#include <stdexcept>
#include <string>

namespace eng {

class Engine;
class Engine_Object;

// A scene or prefab file that cannot be loaded; the message names the file and the place in it.
struct Load_Error : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class Load_Context {
public:
    virtual ~Load_Context() = default;
    // A reference field names an object by id or path, or a component as "path:Type". It is
    // resolved once every object of the file exists; `accepts` says whether a candidate has the
    // field's type, `assign` stores it. An unresolvable reference fails the whole load.
    virtual void Defer_Reference(std::string text, std::function<bool(Engine_Object*)> accepts,
                                 std::function<void(Engine_Object*)> assign) = 0;
    // Raises a Load_Error naming the file and the current place inside it.
    [[noreturn]] virtual void Fail(const std::string& message) const = 0;
    // The engine the file is loaded into, for fields that resolve shared assets (materials).
    virtual Engine* Loading_Engine() const { return nullptr; }
};

class Save_Context {
public:
    virtual ~Save_Context() = default;
    // The text that names `target` in the file being written ("" for null).
    virtual std::string Reference_To(const Engine_Object* target) const = 0;
};

}  // namespace eng
