#pragma once

#include "engine/ui/text/TextBlock.h"

namespace tov
{
// The chainable settings that labels and world texts share. Self has a `_color`, and hears of changes in TextChanged.
template <class Self>
class TextSettings
{
public:
    const std::string& Text() const { return _block.Text(); }
    const TextFormat& Format() const { return _block.Format(); }
    const TextBlock& Block() const { return _block; }

    // See ParseRichText for the tags.
    Self& SetText(std::string text) { return Notify(_block.SetText(std::move(text))); }
    Self& SetFormat(const TextFormat& format) { return Notify(_block.SetFormat(format)); }
    Self& SetFont(Font font) { return Change(&TextFormat::font, font); }
    Self& SetFontSize(float size) { return Change(&TextFormat::size, size); }
    Self& SetAlign(Align align) { return Change(&TextFormat::align, align); }
    Self& SetWrap(bool wrap) { return Change(&TextFormat::wrap, wrap); }
    Self& SetLineSpacing(float spacing) { return Change(&TextFormat::lineSpacing, spacing); }
    // Off for what players typed, so that it cannot carry tags.
    Self& SetRich(bool rich) { return Change(&TextFormat::rich, rich); }
    // A text too large for its box shrinks as far as this size, and is then cut short with an ellipsis.
    Self& ShrinkToFit(float minSize) { return Change(&TextFormat::minSize, minSize); }

    Self& SetColor(Color color)
    {
        Owner()._color = color;
        return Owner();
    }

    Self& SetOutline(float width, Color color)
    {
        _effects.outlineWidth = width;
        _effects.outlineColor = color;
        return Owner();
    }

    Self& SetShadow(Vec2 offset, Color color)
    {
        _effects.shadowOffset = offset;
        _effects.shadowColor = color;
        return Owner();
    }

    Self& SetGradient(Color top, Color bottom)
    {
        _effects.gradientBottom = bottom;
        return SetColor(top);
    }

    TextEffects _effects;

private:
    Self& Owner() { return static_cast<Self&>(*this); }

    Self& Notify(bool changed)
    {
        if (changed)
            Owner().TextChanged();
        return Owner();
    }

    template <class T>
    Self& Change(T TextFormat::* setting, T value)
    {
        TextFormat format = _block.Format();
        format.*setting = value;
        return SetFormat(format);
    }

    TextBlock _block;
};
} // namespace tov
