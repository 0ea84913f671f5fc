/*
 * Turns widgets and overlay rects into quads on the CPU, then draws them in queue order from one
 * vertex buffer. The queue is vertices_, four per quad, and batches_, runs of consecutive quads
 * that share a clip; Quad and Set_Clip feed both. Widgets are queued first and overlays after
 * them. Fold_Screen_Dimmers and Changed_Area work on the filled queue, so they come before Draw,
 * which swaps it into the drawn_ copies that the next comparison reads. Init must run before text
 * is queued or anything is drawn.
 */
#include "backends/gles3/UI_Pass.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "backends/gles3/Shader_Sources.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene_Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Canvas_Group.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Scroll_View.h"
#include "engine/ui/Sprite_Library.h"
#include "engine/ui/Text_Label.h"
#include "engine/ui/UI_Event_System.h"

namespace eng {

namespace {

GLuint Make_Texture(GLenum format, int w, int h, const void* pixels) {
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    // Rows are tightly packed. At GL's default alignment of 4, a one-byte-per-pixel row 1021 wide
    // would be read as 1024 bytes, and each row would slip three bytes further.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const GLint internal = format == GL_RED ? GL_R8 : GL_RGBA8;
    glTexImage2D(GL_TEXTURE_2D, 0, internal, w, h, 0, format, GL_UNSIGNED_BYTE, pixels);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    if (pixels)
        glGenerateMipmap(GL_TEXTURE_2D);
    return t;
}

// A transparent RGBA texture with `levels` mipmap levels, every one cleared where it lives rather
// than sent as zeros (the sprite atlas is 9 MB; in a browser each byte sent crosses to the GPU
// process).
GLuint Make_Clear_Texture(int w, int h, int levels) {
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    glTexStorage2D(GL_TEXTURE_2D, levels, GL_RGBA8, w, h);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, levels - 1);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    GLuint fbo = 0;
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    for (int level = 0; level < levels; ++level) {
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t, level);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &fbo);
    return t;
}

// The group's alpha scales only the colour's own alpha. Red, green and blue stay unmultiplied, as
// the SRC_ALPHA blending in Draw expects.
Color32 Tint(const Color& c, float alpha) { return To_Color32(Color(c.x, c.y, c.z, c.w * alpha)); }

// The scroll view a widget lies inside (its content is clipped to the view's rect), or null.
const Scroll_View* Enclosing_Scroll_View(const Widget& w) {
    for (const Scene_Object* o = w.Object().Parent(); o; o = o->Parent())
        if (auto* view = o->Get_Component<Scroll_View>())
            return view;
    return nullptr;
}

}  // namespace

// Needs the GL context to be current. The names start at 0, which GL ignores on deletion, so a
// pass that never ran Init can be destroyed too.
UI_Pass::~UI_Pass() {
    glDeleteTextures(1, &sprite_texture_);
    glDeleteTextures(1, &font_texture_);
    glDeleteBuffers(1, &vbo_);
    glDeleteBuffers(1, &ibo_);
    glDeleteVertexArrays(1, &vao_);
}

void UI_Pass::Load_Sprites(const std::filesystem::path& sprite_dir, Engine_Log& log) {
    std::vector<std::string> problems;
    sprites_.Load_Directory(sprite_dir, problems);
    for (const auto& p : problems) log.Error("Sprite " + p);
}

void UI_Pass::Init(const Font_Atlas& font) {
    // Only the pointer is kept, so the font must outlive this pass: later text layouts read it.
    font_ = &font;
    sprite_program_.Start("ui sprites", shaders::kUI_Vertex, shaders::kUI_Sprite_Fragment);
    text_program_.Start("ui text", shaders::kUI_Vertex, shaders::kUI_Text_Fragment);
    flat_program_.Start("ui flat", shaders::kUI_Vertex, shaders::kUI_Flat_Fragment);
    // Sprites painted so far (White at least) are sent with the first Draw. The levels stop at a
    // texel per cell: below that a level would mix neighbouring sprites, and a sprite is never
    // drawn smaller than a pixel.
    sprite_texture_ = Make_Clear_Texture(sprites_.Size(), sprites_.Size(), Sprite_Atlas::kLevels);
    font_texture_ = Make_Texture(GL_RED, font.Width(), font.Height(), font.Pixels().data());
    // Distances must not be averaged across glyphs by mipmaps: sample the base level only.
    glBindTexture(GL_TEXTURE_2D, font_texture_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    glBindVertexArray(vao_);
    // glVertexAttribPointer records the buffer bound at the time of the call, so vbo_ has to be
    // bound before the attributes are described.
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, Position)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, Uv)));
    glEnableVertexAttribArray(3);
    // GL_TRUE normalises the bytes: a tint of 255 reaches the shader as 1.0.
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, Tint)));
    glEnableVertexAttribArray(6);
    glVertexAttribPointer(6, 1, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, Kind)));
    // The index buffer binding belongs to the vertex array. Made while vao_ is bound, it comes
    // back whenever Draw binds vao_.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glBindVertexArray(0);
}

// Starts a new batch only when the clip differs from the last batch's, so neighbouring widgets in
// one scroll view share a batch. Later quads go to the newest batch. A batch may stay empty when
// the clip changes again before a quad arrives; Draw skips those.
void UI_Pass::Set_Clip(const Rect* clip) {
    const bool same =
        !batches_.empty() && batches_.back().Clipped == (clip != nullptr) &&
        (!clip || (batches_.back().Clip.Min == clip->Min && batches_.back().Clip.Max == clip->Max));
    if (same)
        return;
    Batch b;
    b.First_Quad = vertices_.size() / 4;
    b.Clipped = clip != nullptr;
    if (clip)
        b.Clip = *clip;
    batches_.push_back(b);
}

// The cut is made in the widget's unturned space and the turn is applied to the corners
// afterwards, so a partly filled picture can still be rotated.
void UI_Pass::Quad(Vec2 min, Vec2 max, Vec2 uv_bl, Vec2 uv_tr, Color32 tint, float kind, const Rect* keep) {
    if (keep) {
        const Vec2 size = max - min;
        const Vec2 cut_min = glm::max(min, keep->Min), cut_max = glm::min(max, keep->Max);
        // Leaving on a zero size also keeps the divisions below from dividing by zero.
        if (cut_min.x >= cut_max.x || cut_min.y >= cut_max.y || size.x <= 0 || size.y <= 0)
            return;
        const Vec2 duv = uv_tr - uv_bl;
        const Vec2 t0 = (cut_min - min) / size, t1 = (cut_max - min) / size;
        // uv_tr is worked out first because both lines need the old uv_bl. For x from 100 to 300
        // kept up to 150, t1.x is 0.25, so u from 0.2 to 0.6 becomes 0.2 to 0.3.
        uv_tr = uv_bl + duv * t1;
        uv_bl = uv_bl + duv * t0;
        min = cut_min;
        max = cut_max;
    }
    // Empty and fully transparent quads never enter the queue. A widget fading out to alpha 0
    // therefore changes the quad count, and Changed_Area then reports that it cannot compare.
    if (min.x >= max.x || min.y >= max.y || tint.a == 0)
        return;
    if (batches_.empty())
        Set_Clip(nullptr);
    // The corner order is fixed: the index pattern in Draw splits the quad along the first and
    // third corners, and Is_Screen_Dimmer reads the same two as its extremes.
    vertices_.push_back({turn_.Apply(min), uv_bl, tint, kind});
    vertices_.push_back({turn_.Apply({max.x, min.y}), {uv_tr.x, uv_bl.y}, tint, kind});
    vertices_.push_back({turn_.Apply(max), uv_tr, tint, kind});
    vertices_.push_back({turn_.Apply({min.x, max.y}), {uv_bl.x, uv_tr.y}, tint, kind});
    ++batches_.back().Quad_Count;
}

void UI_Pass::Take_New_Sprites(const Sprite_Library& library, Engine_Log& log) {
    if (library.Version() == sprites_version_)
        return;
    // Remembered before the sprites are added, so a sprite with a problem is logged once for each
    // library version rather than on every frame.
    sprites_version_ = library.Version();
    std::vector<std::string> problems;
    sprites_.Add_Declared(library, problems);
    for (const auto& p : problems) log.Error("Sprite " + p);
}

void UI_Pass::Upload_Painted_Sprites() {
    // Before Init there is no texture to write to; the painted cells stay pending until a later
    // Draw.
    if (!sprite_texture_ || !sprites_.Cells_Painted())
        return;
    // Each new sprite sends its own cell at every level, made from its own pixels: the cost of a
    // sprite, not of remaking the whole atlas's mipmaps.
    glBindTexture(GL_TEXTURE_2D, sprite_texture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    for (const Sprite_Atlas::Cell_Corner& cell : sprites_.Take_Painted_Cells())
        for (int level = 0; level < Sprite_Atlas::kLevels; ++level) {
            sprites_.Cell_Level(cell, level, level_pixels_);
            // Each level halves the cell and its corner alike: a cell at x 512 starts at x 64 on
            // level 3.
            const int n = Sprite_Atlas::kCell >> level;
            glTexSubImage2D(GL_TEXTURE_2D, level, cell.X >> level, cell.Y >> level, n, n, GL_RGBA,
                            GL_UNSIGNED_BYTE, level_pixels_.data());
        }
}

// Works canvas by canvas in sorted order, setting the clip and turn_ for each visible widget
// before its quads are queued. Widgets that are neither pictures nor labels add no quads.
void UI_Pass::Queue_Widgets(Engine& engine) {
    // The game declares the sprites it draws when its scene wakes; they are taken in here, and
    // painted when first drawn.
    Take_New_Sprites(Sprite_Library::Of(engine), engine.Log());
    for (Canvas* canvas : engine.Extension<UI_Event_System>().Sorted_Canvases()) {
        widgets_.clear();
        canvas->Collect_Widgets(widgets_);
        for (Widget* w : widgets_) {
            const float alpha = Canvas_Group::Effective_Alpha(w->Object());
            if (alpha <= 0.0f)
                continue;
            const Scroll_View* view = Enclosing_Scroll_View(*w);
            Rect clip;
            if (view)
                clip = view->Screen_Rect();
            // The batch copies the rect, so the local clip need not live past this widget.
            Set_Clip(view ? &clip : nullptr);
            turn_ = w->Drawn_Turn();
            if (auto* p = dynamic_cast<Picture*>(w))
                Queue_Picture(*p, alpha, engine);
            else if (auto* l = dynamic_cast<Text_Label*>(w))
                Queue_Label(*l, alpha);
        }
    }
    // Overlays queued afterwards go through Quad as well; without this reset they would inherit
    // the last widget's rotation.
    turn_ = {};
    Set_Clip(nullptr);
}

void UI_Pass::Queue_Picture(const Picture& p, float alpha, Engine& engine) {
    const Sprite_Info* sprite = sprites_.Use(p.Sprite);
    if (!sprite) {
        // insert reports true only the first time a name is added, so an unknown sprite is warned
        // about once, not on every frame.
        if (warned_sprites_.insert(p.Sprite).second)
            engine.Log().Warning("Unknown sprite \"" + p.Sprite + "\" on " + p.Object().Name() +
                                 "; drawn as a flat rect");
        sprite = sprites_.Find("");
    }
    const Rect r = p.Drawn_Rect(sprite->Aspect);
    // The fill keeps the share of the drawn rect along its axis; UVs are cut with it.
    Rect keep = r;
    // Clamped so that the kept part never reaches outside the drawn rect. With x from 100 to 300
    // and a horizontal fill of 0.25, keep ends at 150.
    const float fill = std::clamp(p.Fill_Amount, 0.0f, 1.0f);
    const int axis = p.Fill_Method == Picture::e_Fill_Method::Vertical ? 1 : 0;
    keep.Max[axis] = r.Min[axis] + (r.Max[axis] - r.Min[axis]) * fill;
    const Color32 tint = Tint(p.Color, alpha);
    // The v coordinates are swapped: the atlas's larger v belongs to the rect's Min.y edge, its
    // smaller v to the Max.y edge.
    const Vec2 uv_bl{sprite->Uv_Min.x, sprite->Uv_Max.y}, uv_tr{sprite->Uv_Max.x, sprite->Uv_Min.y};
    if (sprite->Border <= 0.0f) {
        // The plain white sprite needs no texture: a full-screen dimmer then costs far less.
        Quad(r.Min, r.Max, uv_bl, uv_tr, tint, sprite == sprites_.Find("") ? 2.0f : 0.0f, &keep);
        return;
    }
    // Nine-slice: corners keep their size, edges and centre stretch.
    const Vec2 size = r.Size();
    // Corners may take at most half of each side, or opposite ones would overlap. A border of 0.25
    // asks for 40 units; on a rect 60 high it gets 30, the middle row has no height, and Quad
    // drops it.
    const float corner = std::min({size.x * 0.5f, size.y * 0.5f, sprite->Border * 160.0f});
    const float uv_border_x = (uv_tr.x - uv_bl.x) * sprite->Border;
    const float uv_border_y = (uv_bl.y - uv_tr.y) * sprite->Border;
    const float xs[4] = {r.Min.x, r.Min.x + corner, r.Max.x - corner, r.Max.x};
    const float ys[4] = {r.Min.y, r.Min.y + corner, r.Max.y - corner, r.Max.y};
    const float us[4] = {uv_bl.x, uv_bl.x + uv_border_x, uv_tr.x - uv_border_x, uv_tr.x};
    // v falls as y rises, so the border is subtracted at the start and added at the end, the
    // reverse of us.
    const float vs[4] = {uv_bl.y, uv_bl.y - uv_border_y, uv_tr.y + uv_border_y, uv_tr.y};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i)
            Quad({xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, {us[i], vs[j]}, {us[i + 1], vs[j + 1]}, tint, 0.0f,
                 &keep);
}

void UI_Pass::Queue_Label(const Text_Label& l, float alpha) {
    if (l.Text.empty())
        return;
    // Laid out in the label's own rect at its font size, then scaled with it: a label scaled to
    // nothing draws nothing, and one that pops up grows with its picture.
    const Widget::Layout_Space space = l.Space();
    const Rect& r = space.Bounds;
    const auto align = l.Alignment == Text_Label::e_Alignment::Left    ? Text_Layout::Align::Left
                       : l.Alignment == Text_Label::e_Alignment::Right ? Text_Layout::Align::Right
                                                                       : Text_Layout::Align::Center;
    glyphs_.clear();
    Text_Layout::Layout(*font_, l.Text, l.Font_Size, r.Min, r.Max, align, true, glyphs_);
    const Color32 tint = Tint(l.Color, alpha);
    for (const auto& g : glyphs_) {
        const Vec2 a = space.To_Screen(g.Min), b = space.To_Screen(g.Max);
        // The corners are sorted again because a mapping that mirrors would swap them, and Quad
        // drops a rect whose min is not below its max.
        Quad(glm::min(a, b), glm::max(a, b), g.Uv_Min, g.Uv_Max, tint, 1.0f);
    }
}

// An unknown sprite falls back to the flat rect without a warning, unlike in Queue_Picture. The
// rect is drawn with the current turn_, which Queue_Widgets leaves at identity.
void UI_Pass::Queue_Rect(const Rect& rect, const Color& color, const std::string& sprite) {
    const Sprite_Info* s = sprites_.Use(sprite);
    if (!s)
        s = sprites_.Find("");
    Set_Clip(nullptr);
    Quad(rect.Min, rect.Max, {s->Uv_Min.x, s->Uv_Max.y}, {s->Uv_Max.x, s->Uv_Min.y}, Tint(color, 1.0f),
         s == sprites_.Find("") ? 2.0f : 0.0f);
}

void UI_Pass::Queue_Text(const std::string& text, const Rect& rect, float size, const Color& color) {
    Set_Clip(nullptr);
    glyphs_.clear();
    Text_Layout::Layout(*font_, text, size, rect.Min, rect.Max, Text_Layout::Align::Center, true, glyphs_);
    for (const auto& g : glyphs_) Quad(g.Min, g.Max, g.Uv_Min, g.Uv_Max, Tint(color, 1.0f), 1.0f);
}

bool UI_Pass::Is_Screen_Dimmer(size_t q) const {
    const Vertex* v = &vertices_[q * 4];
    if (v[0].Kind != 2.0f)
        return false;
    for (int i = 0; i < 4; ++i)
        if (v[i].Tint.r != 0 || v[i].Tint.g != 0 || v[i].Tint.b != 0 || v[i].Tint.a != v[0].Tint.a)
            return false;
    // Quad() lays out min, (max.x, min.y), max, (min.x, max.y): upright when the corners agree.
    const Vec2 lo = v[0].Position, hi = v[2].Position;
    // Both diagonal corners must reach the screen's edges. A turned quad is refused even if it
    // happens to cover the screen.
    return v[1].Position == Vec2(hi.x, lo.y) && v[3].Position == Vec2(lo.x, hi.y) && lo.x <= 0.0f &&
           lo.y <= 0.0f && hi.x >= kScreen_Width && hi.y >= kScreen_Height;
}

// Expects the whole queue to be in place. Quads above a dimmer keep their tint, those below two
// dimmers are darkened twice, and the returned shares multiply: two that each leave 0.4 give 0.16.
float UI_Pass::Fold_Screen_Dimmers() {
    // Black at alpha a over what is below leaves (1 - a) of it; the widgets below are drawn with
    // their colour times (1 - a) over a picture already dimmed, which blends to the same colours.
    float keep = 1.0f;
    size_t kept_quads = 0;
    for (Batch& b : batches_) {
        const size_t first = b.First_Quad, end = b.First_Quad + b.Quad_Count;
        b.First_Quad = kept_quads;
        b.Quad_Count = 0;
        for (size_t q = first; q < end; ++q) {
            // A clipped dimmer stays an ordinary quad, since its clip may leave part of the screen
            // undimmed.
            if (!b.Clipped && Is_Screen_Dimmer(q)) {
                const int leave = 255 - vertices_[q * 4].Tint.a;
                keep *= static_cast<float>(leave) / 255.0f;
                // Only the quads kept so far lie below this dimmer. Their alpha is left alone so
                // they cover as much as before. Adding 127 rounds to nearest: at alpha 153 leave
                // is 102, and a tint of 200 becomes (20400 + 127) / 255 = 80.
                for (size_t v = 0; v < kept_quads * 4; ++v) {
                    Color32& t = vertices_[v].Tint;
                    t.r = static_cast<uint8_t>((t.r * leave + 127) / 255);
                    t.g = static_cast<uint8_t>((t.g * leave + 127) / 255);
                    t.b = static_cast<uint8_t>((t.b * leave + 127) / 255);
                }
                continue;
            }
            // Kept quads slide down over removed ones. kept_quads never passes q, so no quad is
            // overwritten before it has been read.
            if (q != kept_quads)
                std::copy_n(&vertices_[q * 4], 4, &vertices_[kept_quads * 4]);
            ++kept_quads;
            ++b.Quad_Count;
        }
    }
    vertices_.resize(kept_quads * 4);
    return keep;
}

void UI_Pass::Draw(int viewport_x, int viewport_y, int viewport_w, int viewport_h, const Pixel_Rect* only) {
    const size_t quads = vertices_.size() / 4;
    // An empty queue is still recorded as drawn, so the next Changed_Area compares against an
    // empty screen and not an older frame.
    if (quads == 0) {
        Keep_As_Drawn();
        return;
    }
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, vertices_.size() * sizeof(Vertex), vertices_.data(), GL_STREAM_DRAW);
    if (quads > ibo_quads_) {
        // The indices depend only on the quad's number, so the buffer is rebuilt only when it is
        // too small. Growing to at least double keeps that rare: from 100 quads, a need for 120
        // makes room for 200.
        ibo_quads_ = std::max(quads, ibo_quads_ * 2);
        std::vector<uint32_t> indices;
        indices.reserve(ibo_quads_ * 6);
        for (uint32_t q = 0; q < ibo_quads_; ++q)
            for (uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(q * 4 + k);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, indices.size() * sizeof(uint32_t), indices.data(),
                     GL_STATIC_DRAW);
    }
    // Has to come before the textures are bound below, because it binds the sprite texture to
    // whichever unit is active.
    Upload_Painted_Sprites();
    flat_program_.Use();
    flat_program_.Set("u_screen", Vec2(kScreen_Width, kScreen_Height));
    text_program_.Use();
    text_program_.Set("u_screen", Vec2(kScreen_Width, kScreen_Height));
    text_program_.Set("u_font", 1);
    sprite_program_.Use();
    sprite_program_.Set("u_screen", Vec2(kScreen_Width, kScreen_Height));
    sprite_program_.Set("u_sprites", 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, sprite_texture_);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, font_texture_);
    glActiveTexture(GL_TEXTURE0);
    // Matches sprite_program_, the last one put in use above. Changing that order without this
    // value would draw the first run with the wrong program.
    float bound_kind = 0.0f;
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    // Alpha gets its own factors so that an opaque target stays opaque: 0.5 over 1 gives 0.5 + 0.5
    // = 1, where SRC_ALPHA for both would leave 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    const float sx = viewport_w / kScreen_Width, sy = viewport_h / kScreen_Height;
    for (const Batch& b : batches_) {
        if (b.Quad_Count == 0)
            continue;
        if (b.Clipped || only) {
            glEnable(GL_SCISSOR_TEST);
            // The extremes stand for no limit. At least one of the two cases below replaces all
            // four, so they never reach the subtractions in glScissor.
            int x0 = INT_MIN, y0 = INT_MIN, x1 = INT_MAX, y1 = INT_MAX;
            if (b.Clipped) {
                // Rounded outwards so that partly covered edge pixels stay in: at a scale of 1.5,
                // x from 101 to 201 becomes 151 to 302.
                x0 = viewport_x + static_cast<int>(std::floor(b.Clip.Min.x * sx));
                y0 = viewport_y + static_cast<int>(std::floor(b.Clip.Min.y * sy));
                x1 = viewport_x + static_cast<int>(std::ceil(b.Clip.Max.x * sx));
                y1 = viewport_y + static_cast<int>(std::ceil(b.Clip.Max.y * sy));
            }
            if (only) {
                x0 = std::max(x0, only->X);
                y0 = std::max(y0, only->Y);
                x1 = std::min(x1, only->X + only->Width);
                y1 = std::min(y1, only->Y + only->Height);
            }
            // The clip and `only` may not overlap, and glScissor rejects negative sizes; zero
            // draws nothing.
            glScissor(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        // One draw per run of quads of one kind, in order, so text stays above its button.
        for (size_t first = b.First_Quad, end = b.First_Quad + b.Quad_Count; first < end;) {
            const float kind = vertices_[first * 4].Kind;
            size_t last = first + 1;
            while (last < end && vertices_[last * 4].Kind == kind) ++last;
            if (kind != bound_kind) {
                (kind < 0.5f ? sprite_program_ : kind < 1.5f ? text_program_ : flat_program_).Use();
                bound_kind = kind;
            }
            // Six indices per quad, and the offset is in bytes: a run that starts at quad 10
            // begins at byte 240.
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>((last - first) * 6), GL_UNSIGNED_INT,
                           reinterpret_cast<void*>(first * 6 * sizeof(uint32_t)));
            first = last;
        }
    }
    // A scissor left on would also cut later clears and draws.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
    Keep_As_Drawn();
}

void UI_Pass::Keep_As_Drawn() {
    // The swap comes before the discard: what gets cleared is the older drawn frame, and its
    // memory serves the next queue.
    vertices_.swap(drawn_vertices_);
    batches_.swap(drawn_batches_);
    drawn_ = true;
    Discard_Queue();
}

bool UI_Pass::Changed_Area(Rect& area) const {
    // Starts inside out, so the first differing corner sets both ends, and an area still inside
    // out on true means that nothing changed.
    area = Rect{Vec2(kScreen_Width, kScreen_Height), Vec2(0.0f)};
    if (!drawn_ || sprites_.Cells_Painted() || vertices_.size() != drawn_vertices_.size() ||
        batches_.size() != drawn_batches_.size())
        return false;
    // With equal batches, the same quad index means the same clip in both frames, so the vertices
    // can be compared pairwise.
    for (size_t i = 0; i < batches_.size(); ++i) {
        const Batch &a = batches_[i], &b = drawn_batches_[i];
        if (a.First_Quad != b.First_Quad || a.Quad_Count != b.Quad_Count || a.Clipped != b.Clipped ||
            (a.Clipped && (a.Clip.Min != b.Clip.Min || a.Clip.Max != b.Clip.Max)))
            return false;
    }
    // Bit for bit: a quad whose vertices compare equal draws the same pixels. One that differs
    // changes the pixels where it was and where it is.
    static_assert(sizeof(Vertex) == 6 * sizeof(float), "Vertex has no padding to compare");
    constexpr size_t kQuad_Bytes = 4 * sizeof(Vertex);
    for (size_t v = 0; v < vertices_.size(); v += 4) {
        if (std::memcmp(&vertices_[v], &drawn_vertices_[v], kQuad_Bytes) == 0)
            continue;
        // Both positions count: a quad that moves from x 10..20 to 50..60 gives an area of 10..60,
        // so its old place is redrawn as well.
        for (size_t k = v; k < v + 4; ++k)
            for (const Vec2& p : {vertices_[k].Position, drawn_vertices_[k].Position}) {
                area.Min = glm::min(area.Min, p);
                area.Max = glm::max(area.Max, p);
            }
    }
    return true;
}

void UI_Pass::Discard_Queue() {
    vertices_.clear();
    batches_.clear();
}

}  // namespace eng
