#pragma once

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ImageFit.h"

namespace tov
{
// A tinted sprite or texture or, with none, a plain rectangle whose corners may be round.
class Image : public Graphic
{
public:
    // A corner radius that makes a pill or a disc.
    static constexpr float FullyRound = 1e6f;

    // A null sprite draws nothing, rather than a white rectangle.
    Image& SetSprite(SpritePtr sprite, ImageFit fit);
    Image& SetSprite(SpritePtr sprite) { return SetSprite(std::move(sprite), _fit); }
    Image& SetTexture(TexturePtr texture);
    const SpritePtr& GetSprite() const { return _sprite; }
    // Draws a rectangle instead of a sprite: solid, or only its rim when that has a width.
    Image& SetShape(Color color, float cornerRadius = 0, float rimWidth = 0);
    Image& SetColor(Color color);
    Image& SetFill(Fill fill, float amount);
    Image& SetRayTarget(bool rayTarget);

    // From 0 to 1. Rounded and nine-sliced images keep their ends as they fill; other pictures are cut.
    float _fillAmount = 1;
    Fill _fill = Fill::FromLeft;
    ImageFit _fit = ImageFit::Contain;
    float _cornerRadius = 0;
    float _rimWidth = 0;
    // When set, a shape fades from its colour at the top to this one at the bottom.
    std::optional<Color> _gradientBottom;
    // Scales a nine-slice border.
    float _borderScale = 1;
    // From 0, full colour, to 1, grey.
    float _grey = 0;
    bool _additive = false;

    void Draw(Painter& painter) override;
    float ContentWidth() const override;
    float ContentHeight(float width) const override;

protected:
    void OnAttach() override;

private:
    bool ShowsPie() const { return _fillAmount < 1 && (_fill == Fill::Clockwise || _fill == Fill::CounterClockwise); }
    int FillAxis() const { return _fill == Fill::FromLeft || _fill == Fill::FromRight ? 0 : 1; }
    float SweepDegrees() const;
    Box2 FilledPart(const Box2& box) const;
    void DrawShape(Painter& painter, const Box2& box) const;
    void DrawSprite(Painter& painter, const Box2& box) const;

    SpritePtr _sprite;
    bool _isShape = true;
};
} // namespace tov
