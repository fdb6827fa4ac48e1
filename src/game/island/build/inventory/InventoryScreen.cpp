/*
 * Builds the objects of the inventory panel and stores references to them in the inventory and the
 * interactions. The fixed parts are made at once, while the three kinds of card are stored as
 * templates that the inventory instantiates when it fills its lists. The inventory finds parts of
 * the cards by name, such as "LockContainer", "Level" and "TitleContainer/Title", so a name
 * changed here must change there too. All this has to run before BuildMode_Inventory::Initialize,
 * which uses the root, the sliding panel and the filters.
 */
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/ScrollView.h"
#include "game/island/build/BuildMode_Interactions.h"
#include "game/island/build/inventory/BuildMode_Inventory.h"
#include "game/island/build/inventory/BuildMode_Inventory_Collectable_Item.h"
#include "game/kit/Kit.h"

namespace tov
{
namespace
{
using kit::Style;

// A padlock with the level that opens it.
kit::Box AddLockLabel(const kit::Box& parent, std::string name, float height)
{
    // The icon and the text scale with the height: 52 gives an icon of 39 and a font size of about
    // 32. The width follows the text, which therefore must not wrap.
    const kit::Box pill = parent.Shape(std::move(name), palette::Wood, Image::FullyRound).AsRow(8, {16, 0, 24, 0});
    pill.Icon("Lock", "ui/lock", height * 0.75f);
    pill.Label("Level", Style::Caption)->SetFontSize(height * 0.62f).SetWrap(false);
    return pill.Height(height).Fit(Axes::Horizontal);
}

void BuildBiotopeTab(Object& object)
{
    const kit::Box card = kit::Box(object).Flexible().Height(116);
    // PopulateBiotopeButtons finds this button through the card and sets its caption.
    card.Tab("Tab", "").Stretch();
    AddLockLabel(card, "LockContainer", 52).Pin(Align::Bottom, {0, -22});
}

void BuildPackageCard(Object& object)
{
    const kit::Box card = kit::Box(object).AsColumn(8, {20, 10, 20, 24});
    card.Well("Back").Stretch();
    card.Area("TitleContainer").Height(80).Label("Title", Style::Heading).Stretch({14, 0}).Aligned(Align::Left);
    // Three cells in a row take 3 * 296 + 2 * 20 = 928 units, which fits the panel's 1080. A
    // fourth would need 1244.
    card.Grid("ContentContainer", {296, 350}, Vec2(20)).Aligned(Align::TopLeft);
    // Here the lock is a veil over the whole package with the pill inside it, so hiding
    // "LockContainer" removes both. On a biotope's tab the pill alone bears that name.
    const kit::Box veil = card.Shape("LockContainer", palette::Night.WithAlpha(0.4f), 32).Stretch();
    // Beside the title, where it covers no card.
    AddLockLabel(veil, "Pill", 64).Pin(Align::TopRight, {-24, -18});
}

void BuildItemCard(Object& object)
{
    auto& card = object.Add<BuildMode_Inventory_Collectable_Item>();
    // Every visible part hangs below this button, so the whole card answers to a click.
    const auto button = kit::Box(object).Hotspot("Pick");
    card._button = button;
    card._border = button.Shape("Border", palette::CreamLip, 36);
    button.Shape("Face", palette::White, 30).Stretch({6, 6, 6, 14});

    const kit::Box foil = button.Area("Foil").Stretch({16, 16, 16, 104});
    // The pattern is wider than its window, and the mask cuts off what sticks out.
    foil.Add<Mask>();
    card._foil = foil;
    card._foilImage = foil.Picture("Pattern", "build/foil", ImageFit::Stretch).GetRect();

    card._visuel = button.Picture("Item", "").Stretch({16, 14, 16, 100});
    card._title = button.Label("Title", Style::Heading).Dock(Edge::Bottom, 86, {14, 0, 14, 18})->SetFontSize(36);
    const auto count =
        button.Shape("Count", palette::Blue, Image::FullyRound).Pin(Align::TopRight, {-14, -14}, {84, 60});
    card._count = count.Label("Text", Style::Caption).Stretch({0, -16})->SetWrap(false);

    // One shape serves two fields: _colorType tints the badge and _typeIcon hides it, together
    // with the icon inside.
    const auto type = button.Shape("Type", {}, Image::FullyRound).Pin(Align::TopLeft, {14, -14}, {76, 76});
    card._typeIcon = type;
    card._colorType = type;
    card._iconeType = type.Picture("Icon", "").Stretch(9);
    card._blackOverlay = button.Shape("Overlay", palette::Ink.WithAlpha(0.26f), 36);

    // ShowType compares these ids exactly and falls back on the last entry, so a new type belongs
    // above "Deco".
    card.ItemTypes = {
        {"Impact_reforestation", palette::Leaf, "ui/reforestation"},
        {"Impact_abeille", palette::Gold, "ui/abeilles"},
        {"Impact_dechets", palette::Blue, "ui/dechets"},
        {"Impact_pets", palette::Orange, "ui/animaux"},
        {"Dealer_graine", palette::Grass, "ui/seed"},
        {"Dealer_energie", palette::Sky, "ui/energy"},
        {"Dealer_etoile", palette::Violet, "ui/ticket"},
        {"Totem_jeu", palette::Red, "ui/play"},
        {"Deco", palette::CreamLip, ""},
    };
}

void AddMessages(const kit::Box& panel, BuildMode_Inventory& inventory)
{
    // Both messages hang on the panel and not on the list, whose group is fully transparent while
    // the cards are being built.
    const kit::Box loading = panel.Column("Loading").Pin(Align::Center, {0, 0}, {700, 260});
    loading.Spinner();
    loading.Label("Text", Style::Body, "p_build_loading");
    inventory._loadingTextGO = loading;

    const kit::Box empty = panel.Column("Empty").Pin(Align::Center, {0, 0}, {760, 420}).Hidden();
    empty.Icon("Icon", "build/crate", 200);
    empty.Label("Text", Style::Body, "p_build_empty");
    inventory._emptyMessage = empty;
}
} // namespace

void BuildInventoryScreen(Object& parent, BuildMode_Inventory& inventory, BuildMode_Interactions& interactions)
{
    const auto screen = kit::Screen(parent, "Inventory", kit::order::Panel + 10).Hidden();
    inventory._root = screen;
    // The shade belongs to the screen and not to the sheet, so it stays in place while the sheet
    // slides.
    screen.Shape("Shade", palette::Night.WithAlpha(0.35f)).Stretch(-200).Add<kit::FadeIn>();
    const kit::Box sheet = screen.Area("Sheet");
    inventory._animatedCatalogueRectTransform = sheet.GetRect();
    // The back reaches 300 units past the sheet's lower end.
    sheet.Panel("Back").Stretch({0, 60, 0, -300});

    // No wider than a phone, whatever the window.
    const kit::Box panel = sheet.Area("Panel").Cover({0.5f, 0}, {0.5f, 1}, {-540, 60, -540, 0});
    panel.Ribbon("Title", "p_build_inventory").CenterOn(Align::Top, {0, -6}, {620, 140});
    interactions._closeInventory_Button =
        panel.CloseButton().CenterOn(Align::TopRight, {-90, -6}, {108, 112}).Id("inventory_close_button");
    inventory._biotopeButtonParent = panel.Row("Biotopes", 16).Dock(Edge::Top, 116, {40, 96, 40, 0});

    // The list fills the space between the two rows. The tabs end at 96 + 116 = 212 from the top,
    // so 250 leaves a gap of 38. The filters end at 44 + 100 = 144 from the bottom, so 160 leaves
    // 16.
    const auto list = panel.List("List").Stretch({40, 250, 40, 160});
    inventory._mapScroll = list;
    inventory._packageCardCanvasGroup = list.GetGroup();
    AddMessages(panel, inventory);

    // The ids are those that PassesFilter and ShowFilterButtons compare with, and each also yields
    // its caption's key: "Impact" gives "p_build_filter_impact". "All" and "Possessed" stand side
    // by side because only one of them shows at a time.
    const kit::Box filters = panel.Row("Filters", 16).Dock(Edge::Bottom, 100, {40, 0, 40, 44});
    for (const char* id : {"Impact", "Dealer", "All", "Possessed"})
        inventory._filters.push_back({filters.Tab(id, "p_build_filter_" + text::ToLower(id)), id});

    inventory._biotopeButtonTemplate = BuildBiotopeTab;
    inventory._packageCardTemplate = BuildPackageCard;
    inventory._collectableCardTemplate = BuildItemCard;
}
} // namespace tov
