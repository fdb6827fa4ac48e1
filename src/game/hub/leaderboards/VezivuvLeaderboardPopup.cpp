/*
 * Shows one game's leaderboard at a time and lets the player change the game with arrows and the
 * view with tabs. Every such choice ends in GatherData, which empties the list, starts the reads
 * in VezivuvLeaderboardManager and waits for them to finish. The rows do not come back as a
 * result: the manager raises an event for each, and AddRow sorts it into the list. As a new choice
 * can be made while a load is still running, each load carries a number and leaves the display
 * alone once a newer one has started.
 */
#include "game/hub/leaderboards/VezivuvLeaderboardPopup.h"

#include "engine/ui/Image.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/ScrollView.h"
#include "game/hub/HubWidgets.h"
#include "game/hub/leaderboards/VezivuvLeaderboardPlayerRankSlotDisplay.h"

namespace tov
{
namespace
{
using RowDisplay = VezivuvLeaderboardPlayerRankSlotDisplay;

// In the order of the arrows.
constexpr std::array GameIds{"abeilles",    "animaux",         "fruits",     "dechets",
                             "devov_ivavo", "dido_dur_aduziv", "vaz_urudeda"};
} // namespace

void VezivuvLeaderboardPopup::OnStart()
{
    VezivuvLeaderboardManager::Instance()->OnPlayerRankSlotInvoke.Add(*this, &VezivuvLeaderboardPopup::AddRow);
}

void VezivuvLeaderboardPopup::StartOnGlobalLeaderboard(std::string gameId)
{
    // SetType is called directly because SelectLeaderboardType returns early when the type is
    // unchanged, and would then load nothing for the new game.
    SetType(ELeaderboardType::Global);
    // An id that is not in GameIds is still loaded below; the arrows then go on from the index
    // they had.
    if (const auto game = std::ranges::find(GameIds, gameId); game != GameIds.end())
        _currentGameNavigationIndex = static_cast<int>(game - GameIds.begin());
    GatherData(std::move(gameId), ELeaderboardType::Global);
    Show();
}

void VezivuvLeaderboardPopup::SetType(ELeaderboardType type)
{
    _leaderboardType = type;
    kit::TabLook::Of(*_globalLeaderboardButton).SetChosen(type == ELeaderboardType::Global);
    kit::TabLook::Of(*_playerLeaderboardButton).SetChosen(type == ELeaderboardType::ArroundPlayer);
}

void VezivuvLeaderboardPopup::SelectLeaderboardType(ELeaderboardType type)
{
    if (type == _leaderboardType)
        return;
    SetType(type);
    GatherData(GameIds[_currentGameNavigationIndex], type);
}

void VezivuvLeaderboardPopup::MoveGameIndex(int nextValue)
{
    constexpr int Count = GameIds.size();
    // In C++ the remainder of a negative number is negative, so Count is added before the last
    // remainder. With 7 games, -1 from index 0 gives 6, and +1 from index 6 gives 14 % 7, which is
    // 0.
    _currentGameNavigationIndex = (_currentGameNavigationIndex + nextValue % Count + Count) % Count;
    GatherData(GameIds[_currentGameNavigationIndex], _leaderboardType);
}

Task<> VezivuvLeaderboardPopup::GatherData(std::string gameId, ELeaderboardType type)
{
    const int load = ++_latestLoad;
    const Ref<VezivuvLeaderboardManager> boards = VezivuvLeaderboardManager::Instance();
    // The list has to be cleared before the new read starts, since that read remembers the clear
    // count it began with. Clearing also stops older reads from adding rows to the content emptied
    // below.
    boards->ClearPlayerList();
    _selectedGameLogo->ShowGame(gameId);
    _contentScrollRect->Content().DestroyChildren();
    _contentScrollRect->ScrollToTop();
    _spinner->SetActive(true);
    _emptyNote->SetActive(false);

    const Task<> reading =
        type == ELeaderboardType::Global ? boards->GetTopGlobalPlayers(gameId) : LoadAroundPlayer(gameId, load);
    // Settled turns a failure into a value, so the lines below still run and the spinner goes away
    // after an error. A cancelled read is not logged.
    if (const Outcome<> outcome = co_await reading.Settled(); !outcome && !outcome.IsCancelled())
        log::Error("The leaderboard of {} could not be read: {}", gameId, outcome.Error());
    // A superseded load must not hide the spinner or show the empty note, as both now belong to
    // the newer load.
    if (load != _latestLoad)
        co_return;
    _spinner->SetActive(false);
    _emptyNote->SetActive(boards->GetPlayersCountInLocalLeaderboard() == 0);
}

Task<> VezivuvLeaderboardPopup::LoadAroundPlayer(std::string gameId, int load)
{
    const Ref<VezivuvLeaderboardManager> boards = VezivuvLeaderboardManager::Instance();
    // A score of 0 replaces none: it only asks for the rank.
    co_await boards->SetScoreAndGetPlayerRank(0, gameId);
    // The worse half comes first because it includes the player and numbers that row correctly.
    // With a rank of 4, counted from 0, the player's row gets 5 here, while the better half would
    // give it 4.
    if (load == _latestLoad)
        co_await boards->GetWorsePlayerCompareToLocalPlayer(gameId);
    if (load == _latestLoad)
        co_await boards->GetBetterPlayerCompareToLocalPlayer(gameId);
}

void VezivuvLeaderboardPopup::AddRow(const VezivuvLeaderboardPlayerRankSlot& row)
{
    Object& rows = _contentScrollRect->Content();
    // The number of worse rows is the new row's index. With ranks 7, 6 and 4 present, a row of
    // rank 5 finds two worse ones and goes to index 2, between 6 and 4.
    const auto worseRows = std::ranges::count_if(
        rows.Children(), [&](const Object* other) { return other->Require<RowDisplay>().RankSlot().Rank > row.Rank; });
    auto& display = Instantiate<RowDisplay>(RowDisplay::Build, rows, row.IsPlayer ? "OwnRow" : "Row");
    display.Initialize(row);
    display.GetObject().SetSiblingIndex(static_cast<int>(worseRows));
    // The first row already hides the spinner, without waiting for the end of the load.
    _spinner->SetActive(false);

    const VezivuvLeaderboardManager& boards = *VezivuvLeaderboardManager::Instance();
    // While the player has no row the position is -1, which is raised to 0 and keeps the view at
    // the best row.
    const float position = static_cast<float>(std::max(boards.GetPlayerPositionInLocalLeaderboard(), 0));
    // Follows the player's row as others arrive. With two better rows among five this gives 1 -
    // 2/5, or 0.6. The count is at least 1, because the manager stores a row before announcing it.
    _contentScrollRect->SetNormalizedY(1 - position / static_cast<float>(boards.GetPlayersCountInLocalLeaderboard()));
}

VezivuvLeaderboardPopup& AddLeaderboardPopup(Object& parent)
{
    using enum VezivuvLeaderboardPopup::ELeaderboardType;
    auto& popup = parent.AddChild("Leaderboard").Add<VezivuvLeaderboardPopup>();
    const auto body = kit::Popup(popup.GetObject(), popup, "p_leaderboard_title",
                                 {.tone = kit::Tone::Blue, .width = 980, .height = 1500, .order = hub_order::Detail});
    body.AsColumn(20, {44, 90, 44, 50});

    const kit::Box games = body.Row("Games").Height(190);
    games.IconButton("Previous", "ui/arrow_left", kit::Tone::Blue).OnClick(popup, [&popup] {
        popup.MoveGameIndex(-1);
    });
    popup._selectedGameLogo = AddGameLogo(games).Flexible();
    games.IconButton("Next", "ui/arrow_right", kit::Tone::Blue).OnClick(popup, [&popup] { popup.MoveGameIndex(1); });

    const kit::Box tabs = body.Row("Tabs", 16);
    popup._globalLeaderboardButton =
        tabs.Tab("Top", "p_leaderboard_top").OnClick(popup, [&popup] { popup.SelectLeaderboardType(Global); });
    popup._playerLeaderboardButton = tabs.Tab("AroundMe", "p_leaderboard_around_me").OnClick(popup, [&popup] {
        popup.SelectLeaderboardType(ArroundPlayer);
    });

    const kit::Box well = body.Well("Board").Flexible();
    const auto list = well.List("Rows", 12, {14, 10}).Stretch({0, 6});
    // AddRow keeps the worst row at index 0, so the layout is reversed to put the best one on top.
    list.Content().Require<Layout>().SetReversed();
    popup._contentScrollRect = list;
    const auto spinner = well.Spinner();
    spinner->_color = palette::Wood;
    popup._spinner = spinner;

    const kit::Box empty = well.Column("Empty", 20, {80, 0}).Aligned(Align::Center).Hidden();
    empty.Icon("Trophy", "ui/trophy", 200);
    empty.Label("Text", kit::Style::Body, "p_leaderboard_empty");
    popup._emptyNote = empty;
    return popup;
}
} // namespace tov
