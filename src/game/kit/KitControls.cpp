/*
 * Builds the widgets that the player operates: buttons, tabs, text fields and drop-downs. Buttons
 * have two bases: BlankButton, with a coloured face over a lip, and Hotspot, which shows only what
 * is added to it. The other buttons dress one of these. A look component holds references to the
 * parts, so parts are created and assigned first, and the tone or the chosen state is applied
 * afterwards. Text fields and drop-downs share the same rimmed box.
 */
#include "game/kit/Kit.h"

#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Dropdown.h"
#include "engine/ui/controls/TextField.h"
#include "game/services/ClickSound.h"
#include "game/services/TranslationManager.h"

namespace tov::kit
{
namespace
{
constexpr float ControlHeight = 116;

// The white, rimmed box of a field or a drop-down.
Node<Image> InputBox(const Builder& parent, std::string name)
{
    const Node<Image> rim = parent.Shape(std::move(name), palette::CreamLip, 32).Height(ControlHeight);
    // The inset of 5 is also taken off the radius, 32 - 5 = 27, so the rim keeps an even width
    // around the corners.
    rim.Shape("Face", palette::White, 27).Stretch(5);
    return rim;
}

void DressOption(Box row, const std::string& text, bool chosen)
{
    row.Add<ButtonClickSound>()._clickSoundId = "Choice";
    // The inset of 4 above and below keeps the faces of neighbouring options apart. The text is
    // added after the face, to be drawn over it.
    row.Shape("Face", chosen ? palette::Blue : palette::Cream, 24).Stretch({0, 4});
    row.Text("Text", Style::Heading, text)->SetFontSize(44).SetColor(chosen ? palette::White : palette::Ink);
}
} // namespace

Node<tov::Button> Builder::BlankButton(std::string name, Tone tone, float radius, ButtonKind kind) const
{
    const Box root = Area(std::move(name)).Height(136);
    // A given kind must add its component to this same root, since the look and the click sound
    // are added there too. Null gives the standard button.
    tov::Button& button = kind ? kind(root.Root()) : root.Add<tov::Button>();
    // Lip and face have the same height, one shifted down and the other up by LipHeight. They get
    // no colour here; the tone is applied once the look holds them.
    const auto lip = root.Shape("Lip", {}, radius).Stretch({0, ButtonLook::LipHeight, 0, 0});
    const auto face = root.Shape("Face", {}, radius).Stretch({0, 0, 0, ButtonLook::LipHeight});
    // Heights are fractions measured from the bottom, so the shine covers the top 38% of the face.
    const auto shine =
        face.Shape("Shine", palette::White.WithAlpha(0.24f), radius * 0.7f).Cover({0, 0.62f}, {1, 1}, {14, 9, 14, 0});

    const BuildScope scope;
    auto& look = root.Add<ButtonLook>();
    look._lip = lip;
    look._face = face;
    look._shine = shine;
    look.SetTone(tone);
    root.Add<ButtonClickSound>();
    // The face is the content, so that captions and icons move with it when the button sinks.
    return {button, root.Root(), face.Root()};
}

Node<tov::Button> Builder::Button(std::string name, std::string textId, Tone tone) const
{
    return Button(std::move(name), std::move(textId), {}, tone);
}

Node<tov::Button> Builder::Button(std::string name, std::string textId, std::string_view icon, Tone tone) const
{
    const auto button = BlankButton(std::move(name), tone);
    ButtonLook& look = ButtonLook::Of(*button);
    const Box row = button.Row("Row", 14, {22, 0});
    if (!icon.empty())
        look._icon = row.Icon("Icon", icon, 76);
    look._caption = row.Label("Caption", Style::Overlay, std::move(textId));
    look._caption->SetFontSize(52).SetWrap(false);
    // BlankButton applied the tone before there was an icon or a caption. It is applied again now
    // that the look holds them.
    look.SetTone(tone);
    return button;
}

Node<tov::Button> Builder::IconButton(std::string name, std::string_view icon, Tone tone, std::string textId,
                                      ButtonKind kind) const
{
    // Without a caption the button is 132 x 136, with one 190 x 194.
    const float size = textId.empty() ? 132 : 190;
    const auto button = BlankButton(std::move(name), tone, 36, kind).Size(size, size + 4);
    // An arrow turns a page, and sounds like it.
    if (icon.starts_with("ui/arrow_left") || icon.starts_with("ui/arrow_right"))
        button.Root().Require<ButtonClickSound>()._clickSoundId = "Arrow";
    ButtonLook& look = ButtonLook::Of(*button);
    // With a caption the icon's lower edge rises from 12% to 26% of the face and its upper edge
    // from 88% to 95%, which makes room for the text docked at the bottom.
    look._icon = button.Picture("Icon", icon)
                     .Cover({0.13f, textId.empty() ? 0.12f : 0.26f}, {0.87f, textId.empty() ? 0.88f : 0.95f});
    if (!textId.empty())
    {
        look._caption = button.Label("Caption", Style::Caption, std::move(textId)).Dock(Edge::Bottom, 54, {6, 4});
        look._caption->SetWrap(false);
    }
    look.SetTone(tone);
    return button;
}

Node<tov::Button> Builder::CloseButton(std::string name) const
{
    // This size replaces the 132 x 136 that IconButton has just set.
    return IconButton(std::move(name), "ui/close", Tone::Red).Size(108, 112);
}

Node<tov::Button> Builder::Hotspot(std::string name) const
{
    const Box root = Area(std::move(name));
    auto& button = root.Add<tov::Button>();
    // The press effect is given this inner object and not the root, so the object that a layout
    // places is not the one being scaled. Children go here to take part in the effect.
    const Box content = root.Area("Content");
    root.Add<PressScale>(content.Root());
    root.Add<ButtonClickSound>();
    return {button, root.Root(), content.Root()};
}

Node<tov::Button> Builder::TextButton(std::string name, std::string textId) const
{
    const auto button = Hotspot(std::move(name)).Height(100);
    button.Label("Caption", Style::Heading, std::move(textId))->SetFontSize(40).SetColor(ShadesOf(Tone::Blue).lip);
    return button;
}

Node<tov::Button> Builder::Tab(std::string name, std::string textId) const
{
    // Tabs in one row share its width equally, since each has the same weight.
    const auto button = Hotspot(std::move(name)).Height(100).Flexible();
    auto& look = button.Add<TabLook>();
    look._pill = button.Shape("Pill", {}, 32).Stretch({0, 4});
    look._caption = button.Label("Caption", Style::Heading, std::move(textId)).Stretch({10, 0});
    look._caption->SetFontSize(42).SetWrap(false);
    // Each tab starts as not chosen, so the owner has to mark the first one itself. The call comes
    // last because the pill and the caption must be assigned by then.
    look.SetChosen(false);
    return button;
}

Node<tov::TextField> Builder::TextField(std::string name, std::string placeholderId) const
{
    const Node<Image> box = InputBox(*this, std::move(name));
    auto& field = box.Add<tov::TextField>().SetPadding({32, 12});
    field.TextLabel().SetFontSize(46).SetColor(palette::Ink);
    field.Placeholder().SetFontSize(44).SetColor(Color::Hex(0xa89c88));
    // Without an id the placeholder is not tied to a translation.
    if (!placeholderId.empty())
        KeepTranslated(field.Placeholder(), std::move(placeholderId));
    // The outer image is the rim, so recolouring it leaves the white face as it is. It is also
    // passed as the listener's owner, being the object that the lambda refers to.
    field.FocusChanged.Add(*box,
                           [&rim = *box](bool focused) { rim._color = focused ? palette::Blue : palette::CreamLip; });
    box.Add<InputFieldClickSound>();
    return {field, box.Root(), box.Root()};
}

Node<tov::Dropdown> Builder::Dropdown(std::string name, std::vector<std::string> options) const
{
    const Node<Image> box = InputBox(*this, std::move(name));
    box.Icon("Arrow", "ui/chevron_down", 56).Pin(Align::Right, {-26, 0});
    // The arrow is 56 wide and sits 26 from the right edge, 82 in all. The margin of 90 keeps a
    // long caption from running under it.
    const auto caption = box.Label("Caption", Style::Heading).Stretch({32, 0, 90, 0}).Aligned(Align::Left);
    auto& dropdown = box.Add<tov::Dropdown>().SetCaption(caption->SetFontSize(44)).SetOptions(std::move(options));
    // The card becomes the first sibling so that it lies behind the option rows. It reaches 8
    // below the panel, which is the height of a card's lip, so its face matches the panel exactly.
    dropdown._dressPanel = [](Object& panel) {
        Box(panel).Card("Card").Stretch({0, 0, 0, -8}).Root().SetAsFirstSibling();
    };
    dropdown._dressRow = DressOption;
    box.Add<DropDownClickSound>();
    return {dropdown, box.Root(), box.Root()};
}
} // namespace tov::kit
