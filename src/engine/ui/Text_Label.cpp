/*
 * Lists the label's fields after those inherited from Widget and registers the component; no text
 * is laid out here.
 */
#include "engine/ui/Text_Label.h"

#include "engine/scene/Field_Traits.h"

namespace eng {

void Text_Label::Describe(Field_List<Text_Label>& f) {
    f.Include_Base<Widget>();
    f("Text", &Text_Label::Text);
    f("Font_Size", &Text_Label::Font_Size);
    f("Color", &Text_Label::Color);
    f("Alignment", &Text_Label::Alignment);
}
ENG_REGISTER_COMPONENT(Text_Label);

}  // namespace eng
