/*
 * Builds the kit's containers, surfaces, pictures and texts. Each widget starts from Area,
 * directly or through another method, which adds a child to the builder's content object. The
 * result is a Node that joins a component with the object to place and the object that receives
 * children. For composite widgets these differ: the component may be an inner label or fill while
 * the root is the outermost object, so sizing, docking or hiding acts on the whole widget.
 */
#include "game/kit/Kit.h"

#include "engine/assets/Assets.h"
#include "engine/ui/BlurPanel.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/SettlingPage.h"
#include "engine/ui/controls/ScrollView.h"
#include "game/kit/MotionWidgets.h"
#include "game/kit/UIBlurPanel.h"
#include "game/services/App_IdentifiedObject.h"
#include "game/services/TranslationManager.h"

namespace tov::kit
{
namespace
{
// The lip is the base showing below a shorter face: with a lip of 16, the face ends 16 units above
// the bottom of the base. Children go into the base, after the face, and are therefore drawn over
// it.
Node<Image> Slab(const Builder& parent, std::string name, Tone tone, float radius, float lip)
{
    const Node<Image> base = parent.Shape(std::move(name), ShadesOf(tone).lip, radius);
    const Node<Image> face = base.Shape("Face", ShadesOf(tone).face, radius).Stretch({0, 0, 0, lip});
    // The base behind it already stops the pointer, so the face need not.
    face->_rayTarget = false;
    return {*face, base.Root(), base.Root()};
}
} // namespace

SpritePtr SpriteNamed(std::string_view name)
{
    // A missing sprite is logged and still returned as null, so a caller that uses the pointer
    // itself must check it.
    SpritePtr sprite = Assets::Get().Sprite(name);
    if (!sprite)
        log::Error("There is no sprite named {}", name);
    return sprite;
}

void Builder::Register(std::string id) const
{
    _root->Add<App_IdentifiedObject>(std::move(id));
}

Box Builder::Area(std::string name) const
{
    return _content->AddChild(std::move(name));
}

Box Builder::Column(std::string name, float spacing, Margins padding) const
{
    return Area(std::move(name)).AsColumn(spacing, padding);
}

Box Builder::Row(std::string name, float spacing, Margins padding) const
{
    return Area(std::move(name)).AsRow(spacing, padding);
}

Box Builder::Grid(std::string name, Vec2 cell, Vec2 spacing, Margins padding) const
{
    return Area(std::move(name)).AsGrid(cell, spacing, padding);
}

Box Builder::Space() const
{
    return Area("Space").Flexible();
}

Node<ScrollView> Builder::List(std::string name, float spacing, Margins padding) const
{
    // The view's object is the root, but the column is laid out on view.Content(). Placing the
    // node moves the whole list, while children added to it scroll.
    auto& view = Area(std::move(name)).Add<ScrollView>();
    return Node(view, view.GetObject(), view.Content()).AsColumn(spacing, padding);
}

Node<Image> Builder::Shape(std::string name, Color color, float radius) const
{
    Image& image = Area(std::move(name)).Add<Image>().SetShape(color, radius);
    return {image, image.GetObject(), image.GetObject()};
}

Node<Image> Builder::Panel(std::string name, Tone tone) const
{
    return Slab(*this, std::move(name), tone, 56, 16);
}

Node<Image> Builder::Card(std::string name, Tone tone) const
{
    return Slab(*this, std::move(name), tone, 36, 8);
}

Node<Image> Builder::Well(std::string name) const
{
    return Shape(std::move(name), palette::Parchment, 32);
}

Node<Image> Builder::Pill(std::string name) const
{
    return Shape(std::move(name), palette::Night.WithAlpha(0.6f), Image::FullyRound);
}

// The page component goes on the builder's own root, not on the backdrop, and GetOrAdd keeps a
// second backdrop from adding another one.
Box Builder::Backdrop(std::string name) const
{
    // What has a backdrop is a page, which may open by itself over what the player was about to tap.
    Root().GetOrAdd<SettlingPage>();
    // Larger than its parent, to reach past the safe area.
    const Box backdrop = Area(std::move(name)).Stretch(-200);
    backdrop.Add<BlurPanel>()._color = Color::Hex(0x62798f);
    backdrop.Add<UIBlurPanel>();
    backdrop.Add<FadeIn>();
    return backdrop;
}

Box Builder::Sky(std::string name) const
{
    const auto sky = Shape(std::move(name), palette::Sky).Stretch(-200);
    sky->_gradientBottom = palette::Sea;
    // The speed has the same sign as the spinner's -300, so the rays turn the same way but far
    // more slowly.
    sky.Picture("Rays", "ui/rays")
        .CenterOn(Align::Center, {0, 200}, {1300, 1300})
        ->SetColor(palette::White.WithAlpha(0.3f))
        .GetObject()
        .Add<Rotate_Object>(Rotate_Object::Axes::Z, -8);
    return sky;
}

Node<Image> Builder::Picture(std::string name, std::string_view sprite, ImageFit fit) const
{
    Image& image = Area(std::move(name)).Add<Image>();
    // An empty name skips SpriteNamed, so a picture that gets its sprite later logs no error.
    image.SetSprite(sprite.empty() ? nullptr : SpriteNamed(sprite), fit).SetRayTarget(false);
    return {image, image.GetObject(), image.GetObject()};
}

Node<Image> Builder::Icon(std::string name, std::string_view sprite, float size) const
{
    return Picture(std::move(name), sprite).Size(size, size);
}

Node<Image> Builder::Spinner(std::string name, float size) const
{
    const Node<Image> spinner = Icon(std::move(name), "ui/spinner", size);
    spinner.Add<Rotate_Object>(Rotate_Object::Axes::Z, -300);
    return spinner;
}

Node<tov::Label> Builder::Text(std::string name, Style style, std::string text) const
{
    tov::Label& label = ApplyStyle(Area(std::move(name)).Add<tov::Label>(), style).SetText(std::move(text));
    return {label, label.GetObject(), label.GetObject()};
}

Node<tov::Label> Builder::Label(std::string name, Style style, std::string textId) const
{
    // The label starts with no text. Without an id it is not tied to a translation, which leaves
    // it free for values set in code, such as the counts of Amount and Badge.
    const Node<tov::Label> label = Text(std::move(name), style, {});
    if (!textId.empty())
        KeepTranslated(*label, std::move(textId));
    return label;
}

Node<tov::Label> Builder::Ribbon(std::string name, std::string textId, Tone tone) const
{
    const Node<Image> ribbon = Slab(*this, std::move(name), tone, 44, 12).Size(620, 140);
    ribbon.Shape("Shine", palette::White.WithAlpha(0.22f), 24).Dock(Edge::Top, 44, {22, 12})->_rayTarget = false;
    // The bottom margin of 16 is the ribbon's lip of 12 plus the 4 used at the top, which centres
    // the text on the face and not on the whole slab.
    const auto label = ribbon.Label("Text", Style::Title, std::move(textId)).Stretch({30, 4, 30, 16});
    // The outline is the tone's lip colour moved 35% of the way to ink, so it follows the tone of
    // the ribbon.
    label->SetFontSize(68).SetWrap(false).SetOutline(8, Lerp(ShadesOf(tone).lip, palette::Ink, 0.35f));
    return {*label, ribbon.Root(), ribbon.Root()};
}

Node<tov::Label> Builder::Amount(std::string name, std::string_view icon, Style style, float iconSize) const
{
    const Box row = Row(std::move(name), 10);
    row.Icon("Icon", icon, iconSize);
    // The row is the root, so hiding that root hides the icon together with the count.
    return {row.Label("Count", style)->SetWrap(false), row.Root(), row.Root()};
}

Node<tov::Label> Builder::Badge(std::string name) const
{
    // The disc is 60 wide and its red face is inset by 5 on each side, which leaves a red circle
    // of 50 inside a white rim. Neither shape takes the pointer, so they do not block a button
    // underneath.
    const auto disc =
        Shape(std::move(name), palette::White, Image::FullyRound).CenterOn(Align::TopRight, {-10, -8}, {60, 60});
    disc->_rayTarget = false;
    disc.Shape("Face", palette::Red, Image::FullyRound).Stretch(5)->_rayTarget = false;
    return {disc.Label("Count", Style::Caption)->SetOutline(0, {}).SetWrap(false), disc.Root(), disc.Root()};
}

Node<Image> Builder::Gauge(std::string name, Color color) const
{
    const Node<Image> track = Shape(std::move(name), Color::Hex(0xe7dbc6), Image::FullyRound).Height(50);
    track->_rayTarget = false;
    // The bar starts empty. The node yields the fill as its component but keeps the track as root
    // and content, so a label added later is a sibling drawn over the fill.
    Image& fill = track.Shape("Fill", color, Image::FullyRound)->SetFill(Fill::FromLeft, 0).SetRayTarget(false);
    return {fill, track.Root(), track.Root()};
}
} // namespace tov::kit
