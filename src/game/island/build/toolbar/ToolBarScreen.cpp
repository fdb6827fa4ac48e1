/*
 * Builds the widgets of the tool bar and stores them in the fields of BuildMode_ToolBar and
 * BuildMode_Interactions, without attaching any handlers. The fields must be filled before
 * BuildMode_ToolBar::OnCreate runs, since it subscribes to the buttons through them. The panel
 * sits in a hidden holder above the screen, while the deletion question hangs from the parent, so
 * the panel's slide does not move it.
 */
#include "engine/ui/Image.h"
#include "engine/ui/KeepClear.h"
#include "engine/ui/Label.h"
#include "engine/ui/controls/Button.h"
#include "game/island/build/BuildMode_Interactions.h"
#include "game/island/build/toolbar/BuildMode_ToolBar.h"
#include "game/kit/Kit.h"

namespace tov
{
namespace
{
using kit::Style;
using kit::Tone;

constexpr Vec2 PanelSize{1020, 720};
constexpr float TopMargin = 30;

void AddItemCard(const kit::Box& panel, BuildMode_ToolBar& bar)
{
    // The picture spans 30 to 300 from the left, so the texts beside it start at 340.
    const auto frame = panel.Card("Picture").Pin(Align::TopLeft, {30, -30}, {270, 280});
    bar._visuel = frame.Picture("Item", "").Stretch({12, 8, 12, 20});
    const auto stock =
        frame.Shape("Stock", palette::Blue, Image::FullyRound).CenterOn(Align::BottomRight, {-40, 30}, {112, 68});
    bar._stock = stock.Label("Count", Style::Caption)->SetFontSize(48).SetWrap(false);

    // From the top, the name takes 26 to 102, the description 102 to 238 and the figures 244 to
    // 308. The tools begin at 336, so a taller row here needs the others moved.
    bar._name = panel.Label("Name", Style::Heading).Dock(Edge::Top, 76, {340, 26, 30, 0}).Aligned(Align::Left);
    bar._description =
        panel.Label("Description", Style::Note).Dock(Edge::Top, 136, {340, 102, 30, 0}).Aligned(Align::TopLeft);

    const kit::Box figures = panel.Row("Figures", 30).Dock(Edge::Top, 64, {340, 244, 30, 0}).Aligned(Align::Left);
    const kit::Box cards = figures.Row("Cards", 10);
    cards.Icon("Icon", "build/cards", 60);
    // PopulateCollectable hides the card count by climbing two parents from this image, so a
    // change of nesting here must be matched there.
    const auto gauge = cards.Gauge("Gauge").Width(200);
    bar._cardSlider = gauge;
    bar._cardCount = gauge.Label("Count", Style::Caption);
    // One amount fills both fields: the container that is hidden for a zero price, and the label
    // that shows the number.
    const auto seeds = figures.Amount("SeedCost", "ui/seed", Style::Number, 60);
    bar._seedContainer = seeds;
    bar._seedCost = seeds;
    const auto tickets = figures.Amount("TicketCost", "ui/ticket", Style::Number, 60);
    bar._starContainer = tickets;
    bar._starCost = tickets;
}

void AddTools(const kit::Box& panel, BuildMode_ToolBar& bar)
{
    // Five tools of 180 with four gaps of 15 make 960, exactly the panel's 1020 less 30 at each
    // side. A sixth would not fit at this size.
    const kit::Box tools = panel.Row("Tools", 15).Dock(Edge::Top, 184, {30, 336, 30, 0});
    const auto addTool = [&](const char* name, const char* icon, Tone tone) {
        // The name also forms the text key and the id: "Rotate" gives "p_build_rotate" and
        // "build_rotate_button". Renaming a tool changes both.
        const std::string word = text::ToLower(name);
        return tools.IconButton(name, icon, tone, "p_build_" + word).Size(180, 184).Id("build_" + word + "_button");
    };
    bar._rotateButton = addTool("Rotate", "build/rotate", Tone::Blue);
    bar._elevationUpButton = addTool("Raise", "build/raise", Tone::Blue);
    bar._elevationDownButton = addTool("Lower", "build/lower", Tone::Blue);
    bar._addButton = addTool("Add", "build/add", Tone::Violet);
    bar._deleteButton = addTool("Delete", "build/bin", Tone::Red);
}

void AddConfirmation(Object& parent, BuildMode_ToolBar& bar)
{
    const kit::PopupFrame frame =
        kit::Dialog(parent, "DeleteQuestion", "p_build_delete_title", {.tone = Tone::Red, .order = kit::order::Dialog});
    bar._annulationValidation = frame.canvas;
    frame.Icon("Icon", "build/bin", 160);
    // The text is set when the question is asked, because it depends on the item's type.
    bar._annulationText = frame.Label("Question", Style::Body);
    const kit::Box answers = frame.Row("Answers", 30);
    bar._deleteAnnulationButton = answers.Button("Keep", "p_build_keep", Tone::Blue).Flexible();
    bar._deleteValidationButton = answers.Button("Confirm", "p_build_delete", Tone::Red).Flexible();
}
} // namespace

void BuildToolBarScreen(Object& parent, BuildMode_ToolBar& bar, BuildMode_Interactions& interactions)
{
    // The holder lies above the screen by as much as the panel slides.
    const float holderHeight = -BuildMode_ToolBar::OpenPosition.y - TopMargin;
    // 1200 - 30 puts the holder 1170 above the top edge. The slide of 1200 then brings the panel's
    // top to 30 below that edge.
    const kit::Box holder = kit::Screen(parent, "ToolBar", kit::order::Panel)
                                .Area("Holder")
                                .Pin(Align::Top, {0, holderHeight}, PanelSize)
                                .Hidden();
    // Must stay a direct child of the holder, which the bar shows and hides as the panel's parent.
    const kit::Box panel = holder.Panel("Panel").Pin(Align::Top, {0, 0}, PanelSize);
    // Notices and the icons over the island keep off the item being placed.
    panel.Root().Add<KeepClear>();
    bar._animatedCollectableRectTransform = panel;
    bar._canvasGroup = panel.GetGroup();
    AddItemCard(panel, bar);
    AddTools(panel, bar);

    const kit::Box exits = panel.Row("Exits", 20).Dock(Edge::Bottom, 136, {30, 0, 30, 42});
    interactions._editMode_OpenInventory_Button =
        exits.Button("Inventory", "p_build_inventory", "build/crate", Tone::Orange).Flexible();
    const auto done = exits.Button("Done", BuildMode_ToolBar::TR_CANCEL_BUTTON_TEXT).Flexible().Id("build_done_button");
    interactions._closeToolbar_Button = done;
    // Kept because the bar sets this caption anew at each opening.
    bar._cancelButtonText = kit::ButtonLook::Of(*done)._caption;
    AddConfirmation(parent, bar);
}
} // namespace tov
