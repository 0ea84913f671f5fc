#include "backends/web/Web_Platform.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>

#include "backends/web/Web_Key_Value_Store.h"
#include "engine/services/Memory_Key_Value_Store.h"

namespace eng {

namespace {

// clang-format off
EM_JS(void, neon_canvas_offset, (const char* selector, double* left, double* top), {
    var canvas = document.querySelector(UTF8ToString(selector));
    var rect = canvas ? canvas.getBoundingClientRect() : { left: 0, top: 0 };
    HEAPF64[left >> 3] = rect.left;
    HEAPF64[top >> 3] = rect.top;
});
// clang-format on

Web_Platform* Self(void* user) { return static_cast<Web_Platform*>(user); }

EM_BOOL On_Mouse(int type, const EmscriptenMouseEvent* e, void* user) {
    if (e->button != 0 && type != EMSCRIPTEN_EVENT_MOUSEMOVE)
        return EM_FALSE;
    const double x = static_cast<double>(e->clientX), y = static_cast<double>(e->clientY);
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN)
        Self(user)->Press(Pointer_Mapper::kMouse_Contact, x, y);
    else if (type == EMSCRIPTEN_EVENT_MOUSEMOVE)
        Self(user)->Move(Pointer_Mapper::kMouse_Contact, x, y);
    else
        Self(user)->Release(Pointer_Mapper::kMouse_Contact, x, y);
    return type == EMSCRIPTEN_EVENT_MOUSEDOWN;
}

EM_BOOL On_Touch(int type, const EmscriptenTouchEvent* e, void* user) {
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        if (!t.isChanged)
            continue;
        // Touch ids start at 0 like the mouse's; keep them apart from it.
        const long contact = t.identifier >= 0 ? t.identifier : -t.identifier + 1;
        const double x = static_cast<double>(t.clientX), y = static_cast<double>(t.clientY);
        if (type == EMSCRIPTEN_EVENT_TOUCHSTART)
            Self(user)->Press(contact, x, y);
        else if (type == EMSCRIPTEN_EVENT_TOUCHMOVE)
            Self(user)->Move(contact, x, y);
        else
            Self(user)->Release(contact, x, y);
    }
    // Handled: no scrolling, no zoom and no mouse events emulated from the touch.
    return EM_TRUE;
}

EM_BOOL On_Resize(int, const EmscriptenUiEvent*, void* user) {
    Self(user)->Refresh_Size();
    return EM_FALSE;
}

EM_BOOL On_Visibility(int, const EmscriptenVisibilityChangeEvent* e, void* user) {
    Self(user)->Set_Hidden(e->hidden != 0);
    return EM_FALSE;
}

}  // namespace

void Web_Platform::Listen(bool on) {
    // Off hands every callback back as null, which is how html5.h removes one.
    void* user = on ? this : nullptr;
    const char* c = canvas_.c_str();
    emscripten_set_mousedown_callback(c, user, EM_FALSE, on ? On_Mouse : nullptr);
    // Moves and releases are followed outside the canvas too, so a drag off its edge still ends.
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, user, EM_FALSE,
                                      on ? On_Mouse : nullptr);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, user, EM_FALSE, on ? On_Mouse : nullptr);
    emscripten_set_touchstart_callback(c, user, EM_FALSE, on ? On_Touch : nullptr);
    emscripten_set_touchmove_callback(c, user, EM_FALSE, on ? On_Touch : nullptr);
    emscripten_set_touchend_callback(c, user, EM_FALSE, on ? On_Touch : nullptr);
    emscripten_set_touchcancel_callback(c, user, EM_FALSE, on ? On_Touch : nullptr);
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, user, EM_FALSE, on ? On_Resize : nullptr);
    emscripten_set_visibilitychange_callback(user, EM_FALSE, on ? On_Visibility : nullptr);
}

Web_Platform::~Web_Platform() {
    if (canvas_.empty())
        return;
    Listen(false);
    if (context_ > 0)
        emscripten_webgl_destroy_context(context_);
}

bool Web_Platform::Open(const std::string& canvas) {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = EM_FALSE;
    attributes.antialias = EM_FALSE;  // the renderer smooths its own edges; MSAA costs fill rate
    attributes.depth = EM_TRUE;
    attributes.stencil = EM_FALSE;
    // Kept from frame to frame, so that a frame draws only what changed (the renderer draws
    // nothing on an unchanged frame, and only the changed widgets' area on one whose widgets
    // alone changed). The browser then copies the buffer when it presents it, a small cost
    // beside a full-screen pass on a software rasterizer.
    attributes.preserveDrawingBuffer = EM_TRUE;
    attributes.powerPreference = EM_WEBGL_POWER_PREFERENCE_HIGH_PERFORMANCE;
    const int context = emscripten_webgl_create_context(canvas.c_str(), &attributes);
    if (context <= 0) {
        problem_ = "this browser gives no WebGL2 context (error " + std::to_string(context) + ")";
        return false;
    }
    emscripten_webgl_make_context_current(context);
    context_ = context;
    canvas_ = canvas;
    start_ms_ = emscripten_get_now();

    Listen(true);
    EmscriptenVisibilityChangeEvent visibility;
    if (emscripten_get_visibility_status(&visibility) == EMSCRIPTEN_RESULT_SUCCESS)
        hidden_ = visibility.hidden != 0;
    Refresh_Size();
    return true;
}

void Web_Platform::Refresh_Size() {
    double css_w = 1, css_h = 1;
    emscripten_get_element_css_size(canvas_.c_str(), &css_w, &css_h);
    css_w = std::max(css_w, 1.0);
    css_h = std::max(css_h, 1.0);
    // Device pixels per CSS pixel, but no finer than the logical screen: a phone with a ratio of 3
    // would otherwise fill (and blur for the glow) several times the pixels the picture has.
    const double fit = std::min(css_w / Letterbox::kLogical_Width, css_h / Letterbox::kLogical_Height);
    const double ratio =
        std::min(std::max(emscripten_get_device_pixel_ratio(), 1.0), std::max(1.0, 1.0 / fit));
    const int w = std::max(1, static_cast<int>(std::lround(css_w * ratio)));
    const int h = std::max(1, static_cast<int>(std::lround(css_h * ratio)));
    emscripten_set_canvas_element_size(canvas_.c_str(), w, h);
    neon_canvas_offset(canvas_.c_str(), &canvas_left_, &canvas_top_);
    // Pointer positions arrive in CSS pixels: the letterbox maps them with the CSS size.
    letterbox_.Resize(static_cast<int>(std::lround(css_w)), static_cast<int>(std::lround(css_h)), w, h);
}

double Web_Platform::Real_Time() const { return (emscripten_get_now() - start_ms_) / 1000.0; }

std::unique_ptr<Key_Value_Store> Web_Platform::Open_Store(const std::string& location,
                                                          const App_Identity& app) {
    if (location == ":memory:")
        return std::make_unique<Memory_Key_Value_Store>();
    return std::make_unique<Web_Key_Value_Store>(location.empty() ? Web_Key_Value_Store::Default_Item(app)
                                                                  : location);
}

void Web_Platform::Poll_Input(std::vector<Pointer_Event>& out) {
    if (hidden_)
        return;
    out.insert(out.end(), pending_.begin(), pending_.end());
    pending_.clear();
}

Vec2 Web_Platform::To_Canvas(double client_x, double client_y) const {
    return {static_cast<float>(client_x - canvas_left_), static_cast<float>(client_y - canvas_top_)};
}

void Web_Platform::Press(long contact, double client_x, double client_y) {
    if (!gesture_seen_) {
        gesture_seen_ = true;
        if (On_First_Gesture)
            On_First_Gesture();
    }
    if (hidden_)
        return;
    pointers_.Press(contact, To_Canvas(client_x, client_y), pending_);
}

void Web_Platform::Move(long contact, double client_x, double client_y) {
    if (hidden_)
        return;
    pointers_.Move(contact, To_Canvas(client_x, client_y), pending_);
}

void Web_Platform::Release(long contact, double client_x, double client_y) {
    if (hidden_)
        return;
    pointers_.Release(contact, To_Canvas(client_x, client_y), pending_);
}

void Web_Platform::Set_Hidden(bool hidden) {
    // A contact whose release the hidden page will never see ends here.
    if (hidden && !hidden_)
        pointers_.Cancel_All(pending_);
    hidden_ = hidden;
}

}  // namespace eng
