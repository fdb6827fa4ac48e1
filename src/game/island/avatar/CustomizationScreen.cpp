/*
 * Lays out the wardrobe and hands its widgets to CharacterCustomization, which gives them their
 * behaviour. The column holds the preview with its turn buttons, the tabs, the shelves between two
 * arrows, and the Revert and Apply buttons. The tabs share one toggle group while a shelf has a
 * group of its own, so a choice on one shelf leaves the others alone. The order of shelves and
 * items matters, because the wardrobe works out the stored indices from it.
 */
#include "game/island/avatar/CharacterCustomization.h"

#include "engine/render/model/Models.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/ScrollView.h"
#include "engine/ui/controls/Toggle.h"
#include "game/island/avatar/CharacterModel.h"
#include "game/services/ClickSound.h"

namespace tov
{
namespace
{
using kit::Tone;
using Shelf = CharacterCustomization::Shelf;

constexpr float ItemSide = 176;

// The group ties the toggles together, so that choosing one clears the one chosen before.
Toggle& AddToggle(kit::Box box, ToggleGroup& group)
{
    auto& toggle = box.Add<Toggle>().SetGroup(group);
    box.Add<ToggleClickSound>();
    return toggle;
}

void AddPreview(kit::Box screen, CharacterCustomization& wardrobe)
{
    const auto stage = screen.Shape("Stage", Color::Hex(0x9fe0f7), 40).Flexible();
    stage->_gradientBottom = Color::Hex(0xe6f9f4);
    stage.Icon("Rays", "ui/rays", 600)
        .Pin(Align::Center, {0, 20}, {600, 600})
        ->SetColor(palette::White.WithAlpha(0.5f));
    stage.Picture("Lawn", "avatar/lawn").Pin(Align::Bottom, {0, 14}, {480, 130});
    wardrobe._preview = stage.Picture("Preview", "").Stretch({0, 10, 0, 50});

    // The offset counts from the given corner, so the button on the right needs a negative x to
    // move inwards.
    const auto addTurn = [&](std::string name, std::string_view icon, Align corner, float x) {
        return stage.IconButton(std::move(name), icon, Tone::White).Pin(corner, {x, 24}, {124, 130});
    };
    wardrobe._leftRotation = addTurn("TurnLeft", "avatar/turn_left", Align::BottomLeft, 24);
    wardrobe._rightRotation = addTurn("TurnRight", "avatar/turn_right", Align::BottomRight, -24);
}

Toggle& AddTab(kit::Box tabs, const std::string& name, std::string textId)
{
    const kit::Box tab = tabs.Area(name + "Tab").Height(100).Flexible();
    auto& look = tab.Add<kit::TabLook>();
    look._pill = tab.Shape("Pill", {}, 32).Stretch({0, 4});
    look._caption = tab.Label("Caption", kit::Style::Heading, std::move(textId)).Stretch({10, 0});
    look._caption->SetFontSize(40).SetWrap(false);
    look.SetChosen(false);
    Toggle& toggle = AddToggle(tab, tabs.Root().GetOrAdd<ToggleGroup>());
    // The look follows Shown, apart from the Changed event that opens the shelf. InitializeContent
    // switches a tab on without notifying, and a look tied to Changed would miss that.
    toggle.Shown.Add(look, &kit::TabLook::SetChosen);
    return toggle;
}

// An empty card at the end of the shelf.
kit::Box AddItem(Shelf& shelf)
{
    const kit::Box row(shelf.list->Content());
    const kit::Box item = row.Area(fmt::format("Item{}", shelf.items.size())).Size(ItemSide, ItemSide);
    // The frame fills the whole 176 and the card over it is inset by 10 on each side, to 156, so a
    // green rim shows round the chosen item.
    const auto frame = item.Shape("Chosen", palette::Green, 36).Stretch().Hidden();
    shelf.items.push_back(AddToggle(item, row.Root().GetOrAdd<ToggleGroup>()).SetCheckMark(frame.Root()));
    return item.Shape("Card", palette::White, 28).Stretch({10, 10});
}

Shelf AddShelf(kit::Box tabs, kit::Box well, const std::string& name, std::string textId)
{
    // The lists of the four shelves fill the same well, one over another, and ShowTab leaves one
    // of them active.
    auto& list = well.Area(name).Stretch({12, 0}).Add<ScrollView>().SetDirection(Axes::Horizontal);
    kit::Box(list.Content()).AsRow(4).Aligned(Align::Left);
    return {.tab = AddTab(tabs, name, std::move(textId)), .list = list, .items = {}};
}

void StockAccessories(Shelf& shelf, std::string_view set)
{
    // This item has to come first, because item 0 stores -1. The models follow from 0 in the order
    // in which Build attaches them, so a picture and the accessory it puts on agree.
    AddItem(shelf).Icon("None", "avatar/none", 96);
    for (const std::string& model : characters::Accessories(set))
        AddItem(shelf).Icon("Picture", "", 136)->SetSprite(Models::Get().FindSprite(model));
}

void StockSkins(Shelf& shelf)
{
    for (const Color color : characters::FurColors(0))
        AddItem(shelf).Icon("main", "avatar/skin", 128)->SetColor(color);
}

void AddShelves(kit::Box screen, CharacterCustomization& wardrobe)
{
    const kit::Box tabs = screen.Row("Tabs", 12).Height(100);
    const kit::Box row = screen.Row("Shelves", 10).Height(ItemSide + 24);
    wardrobe._universalArrows.leftBtn = row.IconButton("Previous", "ui/arrow_left", Tone::Blue).Size(100, 130);
    const kit::Box well = row.Well("Well").Height(ItemSide + 24).Flexible();
    wardrobe._universalArrows.rightBtn = row.IconButton("Next", "ui/arrow_right", Tone::Blue).Size(100, 130);

    // The shelves are indexed by Kind, so they must stand in its order. A braced list is evaluated
    // from left to right, which adds the tabs in that order too.
    wardrobe._shelves = {
        AddShelf(tabs, well, "Hats", "p_wardrobe_hats"), AddShelf(tabs, well, "Collars", "p_wardrobe_collars"),
        AddShelf(tabs, well, "Belts", "p_wardrobe_belts"), AddShelf(tabs, well, "Skins", "p_wardrobe_skins")};
    // A set must go to the shelf of its own kind, since the kind decides which index a choice is
    // stored in.
    StockAccessories(wardrobe._shelves[CharacterCustomization::Hat], characters::Hats);
    StockAccessories(wardrobe._shelves[CharacterCustomization::Collar], characters::Collars);
    StockAccessories(wardrobe._shelves[CharacterCustomization::Belt], characters::Belts);
    StockSkins(wardrobe._shelves[CharacterCustomization::Skin]);
}
} // namespace

CharacterCustomization& BuildCustomization(kit::Box parent)
{
    const kit::Box screen = parent.Column("Customization", 22).Flexible();
    // The wardrobe's OnEnable and OnStart use the widgets assigned below, so these references must
    // be filled in before either runs.
    auto& wardrobe = screen.Add<CharacterCustomization>();
    AddPreview(screen, wardrobe);
    AddShelves(screen, wardrobe);
    const kit::Box buttons = screen.Row("Buttons");
    wardrobe._revertBtn = buttons.Button("Revert", "p_wardrobe_revert", Tone::Blue).Flexible();
    wardrobe._applyBtn = buttons.Button("Apply", "p_wardrobe_apply").Id("avatar_apply").Flexible();
    return wardrobe;
}
} // namespace tov
