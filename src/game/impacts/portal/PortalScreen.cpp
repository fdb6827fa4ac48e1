/*
 * Builds the portal's panel in code and wires it to Global_Manager, which holds the logic.
 * AddPortalPanel creates the manager, the popup, the tabs and both pages, and stores each object
 * in the manager's fields. Certificate rows are not built here at once: their builder is handed
 * over as a template and runs for each certificate later. RegisterPortal adds the landmark whose
 * click goes through Global_Portail to OpenRequest, so the panel must exist by the time of a
 * click.
 */
#include "game/impacts/portal/PortalScreen.h"

#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/controls/Button.h"
#include "game/impacts/Landmark.h"
#include "game/impacts/counts/CauseTabs.h"
#include "game/impacts/counts/Impact_InfoDisplay.h"
#include "game/impacts/portal/Global_Certificat.h"
#include "game/island/world/ItemTemplates.h"

namespace tov
{
using kit::Style;

namespace
{
// Used as _certifTemplate: it lays out an empty row and stores its labels in Global_Certificat,
// whose Populate is then called with the data.
void BuildCertificateRow(Object& object)
{
    auto& row = object.Add<Global_Certificat>();
    const auto card = kit::Box(object).Height(250).Card("Card");
    row._logo = card.Well("Frame").Pin(Align::Left, {22, 4}, {190, 190}).Picture("Logo", {}).Stretch(14);
    // The left inset of 234 clears the logo, which ends at 22 + 190 = 212. Each top is the
    // previous top plus its height: 16 + 60 = 76, 76 + 56 = 132, 132 + 46 = 178. A right inset of
    // 150 clears the link button, which takes 22 + 112 = 134; the name gets by with 20 because it
    // ends at 76, above the button's top at 250 - 28 - 116 = 106.
    const auto line = [&](const char* name, Style style, float top, float height, float right) {
        const auto label = card.Label(name, style).Dock(Edge::Top, height, {234, top, right, 0}).Aligned(Align::Left);
        // The texts come from database records, so they are kept to one line and not read as
        // markup.
        label->SetWrap(false).SetRich(false);
        return label;
    };
    row._name = line("Name", Style::Heading, 16, 60, 20)->SetFontSize(46);
    row._don = line("Gift", Style::Number, 76, 56, 150)->SetFontSize(42).SetColor(palette::Pine);
    row._lieu = line("Place", Style::Note, 132, 46, 150);
    row._date = line("Date", Style::Note, 178, 46, 150);
    card.IconButton("Link", "ui/arrow_right", kit::Tone::Blue)
        .Pin(Align::BottomRight, {-22, 28}, {112, 116})
        .OnClick(row, &Global_Certificat::OpenUrl);
}

void AddCommunityPage(const kit::Box& body, Global_Manager& portal)
{
    const kit::Box page = body.Column("Community", 24).Flexible();
    portal._communityPanel = page;
    CauseTabs& tabs = AddCauseTabs(page);
    // One card for each value of the enum, so a new cause gets its card, and its place in
    // _impactDisplayList, without a change here.
    for (const auto type : EnumValues<Impact::ImpactTypeEnum>())
    {
        const auto card = AddImpactInfoCard(page, type).Flexible().Aligned(Align::Center);
        // Attached before showCard first activates a card, so that no showing goes unheard.
        card->Shown.Add(portal, &Global_Manager::ImpactInfoDisplayUpdated);
        portal._impactDisplayList.emplace_back(*card);
    }
    portal._yourImpactDisplay = AddYourImpactCard(page);

    // Two passes: everything is hidden before the chosen card is shown, whatever their order in
    // the list. An id that no card has leaves them all hidden.
    const auto showCard = [&portal](const std::string& id) {
        // The old card goes first, since it clears the id of the card on screen.
        for (const Ref<Impact_InfoDisplay>& card : portal._impactDisplayList)
            card->GetObject().SetActive(false);
        for (const Ref<Impact_InfoDisplay>& card : portal._impactDisplayList)
            card->GetObject().SetActive(card->ID() == id);
    };
    // The tab chosen at the start raises no event that this code has subscribed to yet, so its
    // card is shown by hand.
    showCard(tabs.Current());
    tabs.Chosen.Add(portal, showCard);
}

void AddCertificatesPage(const kit::Box& body, Global_Manager& portal)
{
    // Starts hidden because the community page is the one shown first; ShowPanel swaps them
    // afterwards.
    const kit::Box page = body.Column("Certificates", 12).Flexible().Hidden();
    portal._certificatsPanel = page;
    page.Label("Introduction", Style::Note, "p_portal_certificates_intro").Height(100);
    portal._certifParent = page.List("List").Flexible().Content();
    portal._certifTemplate = BuildCertificateRow;
    // Hidden until InstantiateCertificats knows whether the list is empty, so the message does not
    // show while the records load.
    portal._noCertificat = page.Label("Empty", Style::Heading, "p_portal_no_certificates").Stretch(80).Hidden();
}
} // namespace

void Global_Portail::ClicOnIcon()
{
    // The task is not awaited: the click returns while the counts are still being read.
    Global_Manager::Instance()->OpenRequest();
}

void RegisterPortal()
{
    item_templates::Extend("ge_age_Portail", [](Object& item, const std::string&) {
        // The same template also serves items that are not on the island; those get neither the
        // landmark nor the click.
        if (item_templates::IsOnIsland(item))
            Landmark(item, "ui/globe", "portal")
                .button.OnClick.Add(item.Add<Global_Portail>(), &Global_Portail::ClicOnIcon);
    });
}

Global_Manager& AddPortalPanel(Object& scene)
{
    Object& host = scene.AddChild("Portal");
    auto& portal = host.Add<Global_Manager>();
    const kit::PopupFrame body =
        kit::Dialog(host, "PortalPopup", "p_portal_title",
                    {.tone = kit::Tone::Blue, .width = 980, .height = 1500, .order = kit::order::Popup});
    portal._globalPanel = body.canvas;
    portal._close = kit::AddCloseButton(body).Id("portal_close_button");

    const kit::Box tabs = body.Row("Tabs", 16);
    // The handlers hold the manager by reference and are registered with it as their owner. Both
    // tabs go through SwitchPanel, so a click also plays the sound.
    portal._communityTab = tabs.Tab("CommunityTab", "p_portal_community").OnClick(portal, [&portal] {
        portal.SwitchPanel(Global_Manager::CommunityTab);
    });
    portal._certificatsTab = tabs.Tab("CertificatesTab", "p_portal_certificates").OnClick(portal, [&portal] {
        portal.SwitchPanel(Global_Manager::CertificatesTab);
    });
    AddCommunityPage(body, portal);
    AddCertificatesPage(body, portal);
    return portal;
}
} // namespace tov
