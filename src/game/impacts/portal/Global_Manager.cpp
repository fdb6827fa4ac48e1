/*
 * Fills the portal's panel from the database and switches between its two tabs. Initialize loads
 * the impact counts first, then reads the certificate records, drops the broken ones, sorts the
 * rest and creates a row for each. The counts are read again on each opening, and when a card
 * reports a change through ImpactInfoDisplayUpdated. The methods share the cards in
 * _impactDisplayList, matched to database keys by their ID, and the logo tasks in _logos. The
 * panel's objects must be assigned before Initialize runs, since it uses them without checks.
 */
#include "game/impacts/portal/Global_Manager.h"

#include "engine/ui/controls/Button.h"
#include "game/Game.h"
#include "game/impacts/counts/Impact_InfoDisplay.h"
#include "game/impacts/missions/Missions_Tracker.h"
#include "game/impacts/portal/Global_Certificat.h"
#include "game/kit/Looks.h"
#include "game/services/Analytics.h"
#include "game/services/Audio_Manager.h"
#include "game/services/CloudDatabase.h"
#include "game/services/DB.h"
#include "game/services/StringUtils.h"

namespace tov
{
namespace
{
// Settled turns a failed download into a value instead of an exception, so a missing file and
// undecodable bytes both end in a warning and a null sprite. GetSpriteAsync relies on that null to
// tell a failure from a logo worth keeping.
Task<SpritePtr> DownloadLogo(std::string path)
{
    const Outcome<std::string> bytes = co_await Backend().GetFiles().Bytes("certificats/logos/" + path).Settled();
    if (const std::optional<Picture> picture = bytes ? Picture::Decode(*bytes) : std::nullopt)
        co_return Sprite::Of(*picture);
    log::Warning("The logo {} cannot be shown: {}", path, bytes ? "it is no picture" : bytes.Error());
    co_return nullptr;
}

// The year, the month and the day, as they are written.
std::array<std::string, 3> SortKey(std::string_view date)
{
    // "25/12/2023" becomes {"2023", "12", "25"}, so comparing two arrays weighs the year first,
    // then the month, then the day. at() throws on fewer than three parts, which Read rules out
    // beforehand.
    const std::vector<std::string> parts = text::Split(date, '/');
    return {parts.at(2), parts.at(1), parts.at(0)};
}
} // namespace

std::optional<Global_Manager::Certificat> Global_Manager::Certificat::Read(std::string id, const Value& record)
{
    for (const char* member : {"assoName", "don", "date", "lieu", "logo", "url"})
        if (!record.Has(member))
            return std::nullopt;
    // Keeps the promise SortKey needs: a certificate that got through Read can be sorted without a
    // further check.
    if (text::Split(record["date"].AsText(), '/').size() < 3)
        return std::nullopt;
    return Certificat{.Id = std::move(id),
                      .Name = record["assoName"].AsText(),
                      .Don = record["don"].AsText(),
                      .Date = record["date"].AsText(),
                      .Lieu = record["lieu"].AsText(),
                      .Logo = record["logo"].AsText(),
                      .Url = record["url"].AsText()};
}

bool Global_Manager::Certificat::IsNewerThan(const Certificat& other) const
{
    // Strictly newer, so two certificates of one date are equal to the sort; used as its
    // comparator, this puts the newest first.
    return SortKey(Date) > SortKey(other.Date);
}

Task<> Global_Manager::Initialize()
{
    DB::Init("Global starts");
    co_await UpdateImpactDataDisplay();
    const Snapshot stored = co_await CloudDatabase::GetValueAsync(DatabaseNode::Environment, "Certificats");
    // Cleared only after the read has come back, with no further wait before the list is filled
    // again. The rows on screen are not cleared with it: InstantiateCertificats only adds rows.
    _certificats.clear();
    for (const auto& [id, record] : stored.GetValue().Children())
    {
        // One broken record costs only its own row; the loop goes on with the others.
        if (std::optional<Certificat> certificate = Certificat::Read(id, record))
            _certificats.push_back(std::move(*certificate));
        else
            log::Error("Skipping the broken certificate {}", id);
    }
    InstantiateCertificats();
    _close->Clicked.Add(*this, &Global_Manager::HandleClicOnClose);
    DB::Init("Global done");
}

void Global_Manager::InstantiateCertificats()
{
    // Stable, so certificates of the same date keep the order in which the database gave them.
    std::ranges::stable_sort(_certificats, &Certificat::IsNewerThan);
    for (const Certificat& certificate : _certificats)
        Instantiate<Global_Certificat>(_certifTemplate, *_certifParent, certificate.Id).Populate(certificate);
    _noCertificat->SetActive(_certificats.empty());
}

Task<SpritePtr> Global_Manager::GetSpriteAsync(std::string path)
{
    // A task is shared while it is still running, or once it has ended with a sprite. Result is
    // asked for only after IsDone has said yes. A task that ended in null falls through and is
    // replaced by a new download under the same path.
    const auto known = _logos.find(path);
    if (known != _logos.end() && (!known->second.IsDone() || known->second.Result()))
        return known->second;
    return _logos.insert_or_assign(path, DownloadLogo(path)).first->second;
}

Ref<Impact_InfoDisplay> Global_Manager::CardOf(std::string_view key) const
{
    // Only the database key goes through RemoveDiacritics; the card's ID is compared as it stands,
    // so an ID has to be written in the form that call yields. A key without a card gives null,
    // which callers must check.
    const auto card = std::ranges::find(_impactDisplayList, StringUtils::RemoveDiacritics(key),
                                        [](const Ref<Impact_InfoDisplay>& card) { return card->ID(); });
    return card == _impactDisplayList.end() ? nullptr : *card;
}

Task<> Global_Manager::UpdateImpactDataDisplay()
{
    // The three reads are created before the single wait below, so they are awaited together
    // instead of one after the other.
    const Task<Snapshot> community = CloudDatabase::GetValueAsync(DatabaseNode::Communaute, "real_donations");
    const Task<Snapshot> own = CloudDatabase::GetValueAsync(DatabaseNode::Player, "real_donations");
    const Task<Snapshot> seeds = CloudDatabase::GetValueAsync(DatabaseNode::Player, "donations");
    // Result is read further down without a wait of its own, which is only right once all three
    // have ended.
    co_await WhenAll({WithoutResult(community), WithoutResult(own), WithoutResult(seeds)});

    // Yields the sum of the counts, with or without a card. Each count may be as large as an int holds.
    const auto show = [this](const Snapshot& counts, void (Impact_InfoDisplay::*setCount)(int)) {
        // Wider than the counts, so the sum itself cannot overflow an int. Two counts of
        // 2,000,000,000 add up to 4,000,000,000, which is returned as 2,147,483,647.
        int64_t total = 0;
        for (const auto& [key, count] : counts.GetValue().Children())
        {
            if (const Ref<Impact_InfoDisplay> card = CardOf(key))
                std::invoke(setCount, *card, count.AsInt());
            total += count.AsInt();
        }
        return static_cast<int>(std::min<int64_t>(total, INT32_MAX));
    };
    show(own.Result(), &Impact_InfoDisplay::InitializePlayerCount);
    // Of the three sums only this one is used: the total shown is that of the player's
    // "donations", not of "real_donations".
    _yourImpactDisplay->InitializeTotalCount(show(seeds.Result(), &Impact_InfoDisplay::InitializePlayerSeedCount));
    show(community.Result(), &Impact_InfoDisplay::InitializeGlobalCount);
}

Task<> Global_Manager::OpenRequest()
{
    Missions_Tracker::AddTrackerToQueue("open_portal", 1);
    // At once, so that the tab of the last visit does not show while the counts are read.
    ShowPanel(CommunityTab);
    _globalPanel->SetActive(true);
    co_await UpdateImpactDataDisplay();
    // Comes after the counts, and adds to ShowPanel the opening sound and the analytics event,
    // which are thus given once per opening.
    SwitchPanel(CommunityTab);
}

void Global_Manager::ShowPanel(std::string_view panel)
{
    // Panels and tab looks are all derived from the same comparison, so they cannot disagree. A
    // name that matches neither constant hides both pages and leaves neither tab chosen.
    _communityPanel->SetActive(panel == CommunityTab);
    _certificatsPanel->SetActive(panel == CertificatesTab);
    kit::TabLook::Of(*_communityTab).SetChosen(panel == CommunityTab);
    kit::TabLook::Of(*_certificatsTab).SetChosen(panel == CertificatesTab);
}

void Global_Manager::SwitchPanel(std::string_view panel)
{
    PlaySound("OpenMenu");
    ShowPanel(panel);
    if (panel != CommunityTab)
        return;
    // Stays "none" when no card is active. If several were, the last in the list would be
    // reported; the community page keeps at most one active.
    std::string shown = "none";
    for (const Ref<Impact_InfoDisplay>& card : _impactDisplayList)
        if (card->GetObject().IsActive())
            shown = card->ID();
    LogAnalytics("UIRealImpactOpened", {{AnalyticsParameters::Type, shown}});
}
} // namespace tov
