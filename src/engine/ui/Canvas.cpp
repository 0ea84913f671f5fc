#include "engine/ui/Canvas.h"

#include "engine/scene/Engine.h"
#include "engine/scene/Field_Traits.h"
#include "engine/ui/UI_Event_System.h"
#include "engine/ui/Widget.h"

namespace eng {

void Canvas::Describe(Field_List<Canvas>& f) {
    f("Sort_Order", &Canvas::Sort_Order);
}
ENG_REGISTER_COMPONENT(Canvas);

void Canvas::Awake() {
    Get_Engine().Extension<UI_Event_System>().Register_Canvas(*this);
}

namespace {

void Collect(const Scene_Object& o, const Canvas& root, std::vector<Widget*>& out) {
    if (!o.Active_In_Hierarchy())
        return;
    if (const auto* c = o.Get_Component<Canvas>(); c && c != &root)
        return;  // its own tree
    if (auto* w = o.Get_Component<Widget>(); w && w->Enabled())
        out.push_back(w);
    for (const auto& child : o.Children()) Collect(*child, root, out);
}

}  // namespace

void Canvas::Collect_Widgets(std::vector<Widget*>& out) const {
    Collect(Object(), *this, out);
}

}  // namespace eng
