// UI_Test_Fixture: a headless engine with canvas and widget builders, and a recording pointer handler.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backends/headless/Headless_Platform.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Field_Traits.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Pointer_Handler.h"
#include "engine/ui/UI_Event_System.h"
#include "engine/ui/Widget.h"

namespace eng::test {

// Writes every pointer call it receives as "<name> down|drag dx,dy|up|click" into a shared log.
struct UI_Probe : Component, Pointer_Handler {
    ENG_COMPONENT(UI_Probe)
    std::vector<std::string>* Log = nullptr;
    bool Capture = false;  // behaves like a scroll view
    int Pokes = 0;

    void Poke() { ++Pokes; }
    void Note(const std::string& what) {
        if (Log)
            Log->push_back(Object().Name() + " " + what);
    }
    void On_Pointer_Down(const Pointer_Event&) override { Note("down"); }
    void On_Drag(const Pointer_Event& e) override {
        Note("drag " + std::to_string(int(e.Delta.x)) + "," + std::to_string(int(e.Delta.y)));
    }
    void On_Pointer_Up(const Pointer_Event&) override { Note("up"); }
    void On_Pointer_Click(const Pointer_Event&) override { Note("click"); }
    bool Captures_Child_Drags() const override { return Capture; }
};

struct UI_Test_Fixture : ::testing::Test {
    Headless_Platform platform;
    Engine engine{platform};
    UI_Event_System& ui = engine.Extension<UI_Event_System>();
    std::vector<std::string> log;

    Scene_Object& Make_Canvas(const std::string& name, int sort_order = 0) {
        Scene_Object& o = engine.Create_Object(name);
        o.Add_Component<Canvas>().Sort_Order = sort_order;
        return o;
    }
    // A widget of type W covering `min`..`max` in its parent's rect (anchored at the parent's
    // bottom-left corner, so for a top widget these are screen pixels).
    template <class W = Widget>
    W& Make_Widget(const std::string& name, Scene_Object& parent, Vec2 min, Vec2 max) {
        W& w = engine.Create_Object(name, &parent).Add_Component<W>();
        w.Anchor_Min = w.Anchor_Max = Vec2(0.0f);
        w.Offset_Min = min;
        w.Offset_Max = max;
        return w;
    }
    UI_Probe& Add_Probe(Scene_Object& o) {
        UI_Probe& p = o.Add_Component<UI_Probe>();
        p.Log = &log;
        return p;
    }
    std::string Hit_Name(Vec2 p) const {
        Widget* w = ui.Hit_Test(p);
        return w ? w->Object().Name() : "-";
    }
    // One frame, so that queued platform events go through the engine's input phase.
    void Tick() {
        platform.Advance_Clock(1.0 / 60);
        engine.Tick(1.0f / 60);
    }
    void Tap(Vec2 down, Vec2 up) {
        platform.Pointer_Down(down);
        platform.Pointer_Up(up);
        Tick();
    }
};

}  // namespace eng::test
