#pragma once

#include "engine/ui/Graphic.h"
#include "engine/ui/text/TextSettings.h"

namespace tov
{
// A text in a rectangle: centred and wrapped unless told otherwise, and no ray target. TextSettings has its setters.
//
//     object.Add<Label>().SetText("Play").SetFont(Font::ExtraBold).SetFontSize(90).SetOutline(8, ink).ShrinkToFit(40);
class Label : public Graphic, public TextSettings<Label>
{
public:
    Label() { _rayTarget = false; }

    // The id of the link under a screen pixel; empty when there is none.
    std::string LinkAt(Vec2 screenPoint) const;
    // The size that the text is shown at, after shrinking.
    float ShownSize() const;
    // Whether the text spills out of its rectangle, or was cut short.
    bool Overflows() const;

    void Draw(Painter& painter) override;
    float ContentWidth() const override;
    float ContentHeight(float width) const override;

protected:
    void OnAttach() override;

private:
    friend class TextSettings<Label>;

    void TextChanged() { GetRect().InvalidateLayout(); }
};
} // namespace tov
