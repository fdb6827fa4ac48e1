/*
 * Shows a ranking of donors, one cause at a time, in a scrolling dialog. A click on a cause tab or
 * a call to ClicOnLeaderboard leads to Display, which empties the list and asks Impacts_Manager
 * for the players. The rows come back through the manager's event, which AddRow answers. The id of
 * the list on show tells a repeated request from a new one, and a late answer from a current one.
 */
#include "game/impacts/dashboard/Impact_LeaderboardDisplayHolder.h"

#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/ScrollView.h"
#include "game/hub/leaderboards/VezivuvLeaderboardPlayerRankSlotDisplay.h"
#include "game/impacts/counts/CauseTabs.h"
#include "game/services/DB.h"

namespace tov
{
using Row = VezivuvLeaderboardPlayerRankSlotDisplay;

void Impact_LeaderboardDisplayHolder::OnStart()
{
    Impacts_Manager::Instance()->OnPlayerRankSlotInvoke.Add(*this, &Impact_LeaderboardDisplayHolder::AddRow);
}

void Impact_LeaderboardDisplayHolder::ClicOnLeaderboard(const std::string& impactId)
{
    _tabs->Mark(impactId);
    // Must come before Display, which does nothing while the holder is inactive.
    _holder->SetActive(true);
    Display(impactId);
}

Task<> Impact_LeaderboardDisplayHolder::Display(std::string impactId)
{
    // The hidden case is tested first, so a request made on a closed board does not record its id
    // and cannot block a later read.
    if (!_holder->IsActive() || std::exchange(_currentImpactId, impactId) == impactId)
        co_return;
    DB::Log("DISPLAY impact: " + impactId);
    const Ref<Impacts_Manager> manager = Impacts_Manager::Instance();
    manager->PlayerRankSlotList.clear();
    _contentScrollRect->Content().DestroyChildren();
    _contentScrollRect->ScrollToTop();
    _spinner->SetActive(true);
    _emptyNote->SetActive(false);

    const Outcome<> read = co_await manager->GetTopGlobalPlayers(impactId).Settled();
    // Another cause was chosen during the wait: the spinner and the note now belong to that
    // request.
    if (_currentImpactId != impactId)
        co_return;
    _spinner->SetActive(false);
    _emptyNote->SetActive(manager->PlayerRankSlotList.empty());
    if (read)
        co_return;
    // Forgetting the id lets the same cause be asked for again after a failure.
    _currentImpactId.clear();
    log::Error("The best donors could not be read: {}", read.Error());
}

void Impact_LeaderboardDisplayHolder::AddRow(const Impacts_Manager::RankSlot& row)
{
    Instantiate<Row>(Row::Build, _contentScrollRect->Content(), row.Id).Initialize(row);
}

Impact_LeaderboardDisplayHolder& AddDonorLeaderboard(Object& parent)
{
    using Holder = Impact_LeaderboardDisplayHolder;
    auto& board = parent.AddChild("Donors").Add<Holder>();
    const auto body = kit::Dialog(board.GetObject(), "Canvas", "p_donors_title",
                                  {.tone = kit::Tone::Gold, .height = 1400, .order = kit::order::Dialog + 1});
    kit::AddCloseButton(body).OnClick(board, &Holder::ClosePanel);
    board._holder = body.canvas;
    board._tabs = AddCauseTabs(body, "global");
    board._tabs->Chosen.Add(board, &Holder::Display);

    const kit::Box rows = body.Area("Rows").Flexible();
    board._contentScrollRect = rows.List("List", 12);
    board._contentScrollRect->Content().Require<Layout>().SetReversed();
    board._spinner = rows.Spinner();
    board._emptyNote = rows.Label("Empty", kit::Style::Note, "p_donors_empty");
    return board;
}
} // namespace tov
