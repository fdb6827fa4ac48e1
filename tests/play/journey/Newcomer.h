#pragma once

#include "core/Clock.h"
#include "engine/ui/Image.h"
#include "engine/ui/controls/Button.h"
#include "game/island/build/tile/DynTile.h"
#include "game/island/zones/BuoyController.h"
#include "game/player/PlayerManager.h"
#include "game/player/rewards/RewardScreenManager.h"
#include "game/services/App_IdentifiedObject.h"
#include "game/tutorial/Tutorial_Manager.h"
#include "game/volunteers/panel/VolunteersCenterDisplayManager.h"
#include "game/volunteers/panel/VolunteersCenterPanel.h"
#include "play/arcade/ArcadePlaythrough.h"
#include "play/arcade/FruitPlayer.h"
#include "play/arcade/MemoryPlayer.h"
#include "play/arcade/ShapePlayer.h"
#include "play/arcade/WastePlayer.h"
#include "play/arena/HoneyPlayer.h"
#include "play/flyer/BeePilot.h"
#include "play/island/IslandPlaythrough.h"
#include "play/match3/BoardPlayer.h"

namespace tov
{
// A player who has never seen the game: they start on an empty device, do what the fox asks, tap through the pages
// that the game puts in front of them, and otherwise go their own way. It keeps the minutes that they spend.
class Newcomer : public IslandSteps<ArcadePlaythrough>
{
protected:
    // The minutes at the screen, and those that the device's clock has seen go by, waits skipped included.
    struct Minutes
    {
        double played = 0;
        double clock = 0;
    };

    Minutes Spent() const
    {
        return {_playedSeconds / 60, static_cast<double>(Clock::UnixMillis() - _startMillis) / 60'000};
    }
    // Writes the minutes that a milestone took into the test's log and its record.
    void Log(const std::string& milestone)
    {
        const Minutes minutes = Spent();
        std::printf("[journey] %s after %.1f minutes of play, %.1f by the clock\n", milestone.c_str(), minutes.played,
                    minutes.clock);
        std::fflush(stdout);
        RecordProperty(milestone + "_played_minutes", fmt::format("{:.1f}", minutes.played));
        RecordProperty(milestone + "_clock_minutes", fmt::format("{:.1f}", minutes.clock));
    }

    static Tutorial_Data& Tutorial() { return *Tutorial_Manager::Instance()->Data; }
    static Ref<Tutorial_Tracker> RunningFlow()
    {
        return Tutorial_Manager::Instance() ? Tutorial().GetStartedFlow(false) : nullptr;
    }
    static int Level() { return PlayerLevel(); }
    int Seeds() { return ReadPlayer("seeds/count").AsInt(); }
    int Tickets() { return ReadPlayer("stars/count").AsInt(); }

    // Taps whatever the game holds in front of the island: a flow's step, a reward page, a fox that waits. False when
    // there was nothing.
    bool Answer()
    {
        for (const char* page : {"LevelUpPage/Continue", "ChestPage/Continue", "Congratulations/Collect",
                                 "DailyRewards/Collect", "AccountFeedback/Feedback", "Rating/Close", "LevelUp/Accept"})
            if (TryTap(page))
                return Answered(page);
        if (const Ref<Tutorial_Tracker> flow = RunningFlow(); flow && flow->FlowStep() > 0)
            return PlayStep(*flow) && Answered(fmt::format("{} at step {}", flow->Flow->Access, flow->FlowStep()));
        if (!Tutorial_Manager::Instance())
            return false;
        // The orbs' list that a flow has opened to show it.
        if (IsShown("Commune/Pay") && TapById("orbs_close_button"))
            return Answered("the orbs' list");
        // A flow that ends in the build mode leaves the item to confirm, and the mode to close.
        if (BuildMode_Manager::Instance() && BuildMode_Manager::Instance()->BuildMode())
            for (const char* id : {"build_done_button", "build_close_button"})
                if (TapById(id))
                    return Answered(id);
        for (const Ref<Tutorial_Tracker>& tracker : Tutorial().AllTutorialTrackers())
            if (tracker->FlowStep() == 1 && TapFox(tracker->Flow->Access))
                return Answered("the fox of " + tracker->Flow->Access);
        return false;
    }

    static constexpr const char* Email = "newcomer@example.invalid";
    static constexpr const char* Password = "island-of-10";
    static constexpr const char* SeedStall = "ge_age_Dealer_Graines";
    static constexpr const char* TicketBooth = "ge_age_Dealer_Tickets";
    static constexpr const char* OrbKeeper = "ge_age_Porteur_Orbe";

    // What catches the eye on the island once the game asks for nothing: a full stall's bubble, and the badges of
    // the missions and of the orbs. False when there was nothing.
    bool LookAround()
    {
        for (const char* stall : {SeedStall, TicketBooth})
            if (IsFull(stall) && Gather(stall))
                return true;
        if (IsShown("MissionsButton/Badge"))
            return ClaimMissions();
        if (IsShown("OrbsButton/Badge") && Tickets() >= 2)
            return OpenOrb();
        if (IsObjectiveReached())
            return ClaimObjectives();
        if (const std::optional<std::string> center = CenterInStock())
            return PlaceFromInventory(*center);
        // The lodge is worth a visit at once, and again every few levels.
        if (PlacedCenter() && (_volunteerClaims == 0 || Level() >= _lodgeVisitLevel + 4))
            return VolunteerOnce(*PlacedCenter());
        if (!World::Get().FindAll<BuoyController>().empty() && Tickets() >= 30)
            return BuyZone();
        return false;
    }

    // The ring round the objectives' button is full.
    bool IsObjectiveReached() const
    {
        const Object* fill = Find("ObjectivesButton/Fill");
        return fill && fill->IsActiveInTree() && fill->Require<Image>()._fillAmount >= 1;
    }

    // Claims each chest that the causes' ladders hold.
    bool ClaimObjectives()
    {
        Tap("ObjectivesButton");
        Wait(0.8);
        for (const char* cause : {"reforestation", "abeilles", "animaux", "dechets"})
        {
            if (!TryTap(fmt::format("ObjectivesPopup/{}", cause)))
                continue;
            Wait(0.6);
            while (TapAny("Chest"))
            {
                ++_objectivesClaimed;
                AnswerAll(0.8);
                if (!IsShown("ObjectivesPopup") && TryTap("ObjectivesButton"))
                    Wait(0.8);
                if (!TryTap(fmt::format("ObjectivesPopup/{}", cause)))
                    break;
                Wait(0.6);
            }
        }
        TapById("objectives_close_button");
        Wait(0.6);
        return true;
    }

    // A volunteers' center that the level has handed to the player and that waits in the inventory.
    std::optional<std::string> CenterInStock()
    {
        const Value stock = ReadPlayer("inventory/collectables");
        for (const auto& [id, item] : stock.Children())
            if (text::Contains(id, "volunteers_center") && item["remain_count"].IsInteger() &&
                item["remain_count"].ToInt() > 0 && _triedPlacing.insert(id).second)
                return id;
        return std::nullopt;
    }

    // A lodge standing on the island.
    static std::optional<std::string> PlacedCenter()
    {
        for (const Ref<DynTile_Manager>& tile : Spawner().TileDataList.Tiles())
            if (text::Contains(tile->CollectableId, "volunteers_center") &&
                tile->State == DynTile_Manager::StateEnum::placed)
                return tile->CollectableId;
        return std::nullopt;
    }

    static bool IsPanelOpen()
    {
        const Ref<VolunteersCenterDisplayManager> display = VolunteersCenterDisplayManager::Instance();
        return display && display->_volunteerCenterPanel->IsDisplayedAndFullyOpened();
    }

    void OpenLodge(const std::string& id)
    {
        PanTo(Item(id).GetObject().Position());
        TapItemPart(id, "Tap");
        WaitUntil([] { return IsPanelOpen(); }, "the lodge's panel is open", 10);
        Wait(0.5);
    }

    // The lodge's first task: started, its wait skipped with a ticket or a video, and claimed.
    bool VolunteerOnce(const std::string& lodge)
    {
        _lodgeVisitLevel = Level();
        OpenLodge(lodge);
        Screenshot("journey/lodge");
        // The fox may take over the first visit of a level: it has a task started, and the panel closed.
        AnswerAll(1);
        if (!IsPanelOpen())
            OpenLodge(lodge);
        if (!FindShown("Skip") && !TapAny("Start"))
        {
            Tap("VolunteersPanel/Close");
            return false;
        }
        Wait(1.2);
        Screenshot("journey/lodge-at-work");
        Tap(*FindShown("Skip"));
        WaitFor("VolunteerPopUp/SkipByTicket", 5);
        Wait(0.5);
        if (IsShown("VolunteerPopUp/SkipByAd"))
        {
            Tap("VolunteerPopUp/SkipByAd");
            WatchAd();
            ++_adsWatched;
        }
        else
            Tap("VolunteerPopUp/SkipByTicket");
        WaitUntil([this] { return FindShown("Claim") != nullptr; }, "the task is done", 10);
        Wait(0.5);
        Tap(*FindShown("Claim"));
        ++_volunteerClaims;
        WaitFor("ChestPage/TapToContinue", 10);
        Screenshot("journey/lodge-claim");
        AnswerAll(1);
        TryTap("VolunteersPanel/Close");
        WaitUntil([] { return !IsPanelOpen(); }, "the lodge's panel is closed", 10);
        Wait(0.5);
        return true;
    }

    // A new item that shows its place as taken is dragged to the nearest ground that is free under all of it.
    void MoveOffTakenGround()
    {
        const Ref<DynTile_Manager> tile = Spawner().CurrentTile;
        if (!tile || !tile->Materials()->IsAlert())
            return;
        const Int2 from = tile->Cell();
        const auto isFree = [&](Int2 cell) {
            const auto isGround = [&](Int2 at) {
                const Ref<DynTile_Manager> under = TileAt(at);
                return under && (under == tile || under->MainTile == tile->MainTile || under->IsGround());
            };
            return isGround(cell) &&
                   std::ranges::all_of(tile->SubTileOffsets(), [&](Int2 offset) { return isGround(cell + offset); });
        };
        for (int reach = 1; reach <= 6; ++reach)
            for (int x = -reach; x <= reach; ++x)
                for (int z = -reach; z <= reach; ++z)
                    if (std::max(std::abs(x), std::abs(z)) == reach && isFree(from + Int2(x, z)))
                    {
                        DragCurrentTo(from + Int2(x, z));
                        if (!tile->Materials()->IsAlert())
                            return;
                    }
    }

    // The shown button of that name that a tap reaches, if there is one.
    const Object* FindShown(std::string_view name) const
    {
        for (Button* button : World::Get().FindAll<Button>())
            if (button->GetObject().Name() == name && button->GetObject().IsActiveInTree() &&
                button->IsInteractable() && CanTap(button->GetObject()))
                return &button->GetObject();
        return nullptr;
    }

    int _volunteerClaims = 0;
    int _lodgeVisitLevel = 0;

    // Build, the inventory, the item's card, and Done where it lands.
    bool PlaceFromInventory(const std::string& id)
    {
        Tap("BottomLeft/Build");
        Tap("BuildControls/OpenInventory");
        Wait(0.6);
        const Vec2 middle = PointOf(*Find("Inventory/List"));
        const auto canPick = [&] { return Find(id + "/Pick") && CanTap(*Find(id + "/Pick")); };
        for (const float notches : {-1.f, 1.f})
            for (int turn = 0; turn < 30 && !canPick(); ++turn)
            {
                Scroll(middle, notches);
                Wait(0.2);
            }
        Tap(id + "/Pick");
        Wait(1.5);
        MoveOffTakenGround();
        Screenshot("journey/placing-" + id);
        Tap("ToolBar/Done");
        Wait(1.5);
        // Where it landed was taken: the player leaves it for later.
        if (BuildMode_Manager::Instance()->BuildMode())
        {
            TapById("build_close_button");
            Wait(1.5);
        }
        return true;
    }

    std::set<std::string> _triedPlacing;

    // The buoy's zone, paid in tickets.
    bool BuyZone()
    {
        TapObject(World::Get().FindAll<BuoyController>().front()->GetObject());
        Wait(0.6);
        Screenshot("journey/zone");
        const bool bought = TryTap("ZonePanel/Buy");
        if (!bought)
            TryTap("ZonePanel/Close");
        Wait(1.5);
        _zonesBought += bought;
        return bought;
    }

    // Any shown button of that name that a tap reaches.
    bool TapAny(std::string_view name)
    {
        const Object* button = FindShown(name);
        if (button)
            Tap(*button);
        return button != nullptr;
    }

    int _objectivesClaimed = 0;
    int _zonesBought = 0;

    static bool IsFull(std::string_view stall)
    {
        const Object* bubble = Item(stall).GetObject().FindBelow("Gather");
        return bubble && bubble->IsActiveInTree();
    }

    bool Gather(std::string_view stall)
    {
        if (!IsFull(stall))
            return false;
        Wait(0.3);
        TapItemPart(stall, "Gather");
        Wait(0.5);
        return true;
    }

    // Opens the missions, unless they are, and claims all that it can on each tab.
    bool ClaimMissions(bool open = true)
    {
        if (open)
            Tap("MissionsButton");
        Wait(0.8);
        // The missions' page hides the island: a fox that a claim brings waits until it closes.
        _islandHidden = true;
        for (const char* tab : {"DailyTab", "AchievementsTab", ""})
        {
            if (*tab && TryTap(tab))
                Wait(0.6);
            while (TapAnyClaim())
                AnswerAll(0.8);
        }
        if (TryTap("EndOfDaily/ClaimChest"))
            AnswerAll(0.8);
        _islandHidden = false;
        TapById("missions_close_button");
        Wait(0.6);
        return true;
    }

    bool OpenOrb()
    {
        Tap("OrbsButton");
        return ChooseOrb();
    }

    // In the orbs' list: the first orb that the player can afford, revealed to its end.
    bool ChooseOrb()
    {
        WaitFor("Commune/Pay");
        Wait(1);
        bool opened = false;
        for (const char* kind : {"Commune/Pay", "Rare/Pay"})
            if (!opened && TryTap(kind))
            {
                opened = true;
                WaitUntil([this] { return IsShown("OrbScene/Orb") || IsShown("OrbScene/Back"); }, "the orb shows", 10);
                for (int tap = 0; tap < 20 && !IsShown("OrbScene/Back"); ++tap)
                {
                    TryTap("OrbScene/Orb");
                    Wait(1);
                }
                Screenshot("journey/orb");
                WaitFor("OrbScene/Back");
                Tap("OrbScene/Back");
                Wait(2);
                ++_orbsOpened;
            }
        // Back from the orb, the list shows again.
        if (WaitUntilShown({"Commune/Pay"}, 2))
        {
            Wait(0.6);
            TapById("orbs_close_button");
            Wait(0.8);
        }
        return opened;
    }

    bool TapAnyClaim()
    {
        if (!TapAny("Claim"))
            return false;
        ++_claims;
        return true;
    }

    int _orbsOpened = 0;
    int _claims = 0;
    bool _islandHidden = false;

    // Answers until nothing more comes for a while.
    void AnswerAll(double quietSeconds = 1.5)
    {
        for (int guard = 0; guard < 400; ++guard)
        {
            if (Answer())
            {
                Wait(0.6);
                continue;
            }
            // A flow's step may also end by itself after its animation, and a page come once the seeds have flown.
            const double quietUntil = Time::Now() + quietSeconds;
            const double flowUntil = Time::Now() + 20;
            bool answered = false;
            while (!answered && (Time::Now() < quietUntil || (IsBusy() && Time::Now() < flowUntil)))
            {
                Wait(0.3);
                answered = Answer();
            }
            if (!answered)
                return;
            Wait(0.6);
        }
        throw std::runtime_error("The game kept asking for more, last for " + _lastAnswer);
    }

    // From the island through the hub to the end of a match, played as well as each game's player can, and back
    // to the hub past the end pages.
    EndGameOutcome PlayMatch(const std::string& gameId, VezivuvGameMode mode = VezivuvGameMode::Solo)
    {
        if (!Hub().VezivuvSelectGamePopUp()->IsDisplayedAndFullyOpened())
            OpenHub();
        PressMode(gameId, mode);
        // Without a ticket the shop opens on its tickets, where a video pays some.
        if (WaitUntilShown({"starsOffer/Watch"}, 1.5))
        {
            Screenshot("journey/out-of-tickets");
            Tap("starsOffer/Watch");
            WatchAd();
            Tap("Shop/Thanks/Continue");
            Wait(0.5);
            TryTap("Shop/Close");
            ++_adsWatched;
            WaitForHub();
            PressMode(gameId, mode);
        }
        WaitForArena();
        BeginMatch();
        std::function<void()> turn;
        if (gameId == "vaz_urudeda")
            turn = [&, pilot = flyer::BeePilot()]() mutable { pilot.Fly(*this); };
        else if (gameId == "abeilles")
            turn = HoneyPlayer(*this);
        else if (gameId == "animaux")
            turn = memory::MemoryPlayer(*this, Reaction);
        else if (gameId == "fruits")
            turn = fruits::FruitPlayer(*this);
        else if (gameId == "dechets")
            turn = [player = blocks::ShapePlayer(*this, Reaction)]() mutable { player(); };
        else if (gameId == "devov_ivavo")
            turn = ocean::WastePlayer(*this, Reaction);
        else
            turn = match3::BoardPlayer(*this);
        // Past the goal, a match goes on until a life is lost: the player's mind wanders, and they tap at random.
        PlayUntil([] { return Match().FlagsLootCount() >= 2; }, turn, 600);
        PlayUntilEnd(
            [this] {
                TapAt({_hand.Range(60.f, 480.f), _hand.Range(320.f, 860.f)});
                Wait(0.5);
            },
            240);
        const EndGameOutcome outcome = WaitForOutcome(60);
        WaitUntil([this] { return IsShown("SeedGain/Collect") || IsShown("Failure/Close"); }, "the end page", 30);
        Wait(1);
        Tap(IsShown("SeedGain/Collect") ? "SeedGain/Collect" : "Failure/Close");
        return outcome;
    }

    // Taps the widget that the game knows by that id, if it can be tapped.
    bool TapById(const std::string& id)
    {
        const Ref<App_IdentifiedObject> widget = App_IdentifiedObject::GetById(id);
        if (!widget || !widget->GetObject().IsActiveInTree() || !CanTap(widget->GetObject()))
            return false;
        Wait(0.5);
        Tap(widget->GetObject());
        return true;
    }

    // Whether the game is still on its way to what it will show next.
    static bool IsBusy()
    {
        const Ref<RewardScreenManager> rewards = RewardScreenManager::Instance();
        return RunningFlow() || (rewards && rewards->IsBusyOrIsRewardQueued());
    }

    // Whether one of those shows within the time.
    bool WaitUntilShown(std::initializer_list<std::string_view> paths, double seconds)
    {
        const double until = Time::Now() + seconds;
        while (Time::Now() < until)
        {
            for (std::string_view path : paths)
                if (IsShown(path))
                    return true;
            Step();
        }
        return false;
    }

    int _adsWatched = 0;

    bool TryTap(std::string_view path)
    {
        const Object* widget = Find(path);
        if (!widget || !IsShown(path) || !CanTap(*widget))
            return false;
        Tap(*widget);
        return true;
    }

private:
    // What a newcomer does at the step in front of them: what the marker rings, or what the prompt says.
    bool PlayStep(const Tutorial_Tracker& flow)
    {
        const Tutorial_Step* step = flow.GetCurrentFlowStep();
        if (!step)
            return false;
        const std::string& resolution = step->Resolution;
        if (flow.FlowStep() == 1 && TapFox(flow.Flow->Access))
            return true;
        for (const char* next : {"prompt dark/Continue", "prompt_racoon/Continue", "prompt pattern/Next"})
            if (TryTap(next))
                return true;
        if (resolution == "onTilePlaced" && Find("TutorialPlacement") && BuildMode_Manager::Instance()->BuildMode() &&
            Spawner().CurrentTile)
        {
            Wait(1);
            const Vec3 place = Find("TutorialPlacement")->Position();
            DragCurrentTo({static_cast<int>(std::round(place.x)), static_cast<int>(std::round(place.z))});
            return true;
        }
        // The fox has led to the account page: the player keeps their island with an e-mail address.
        if (resolution == "onAccountConnected" && IsShown("SignUp/Mail"))
        {
            Wait(0.5);
            Screenshot("journey/sign-up");
            Tap("SignUp/Mail");
            TypeInto("SignUpWithMail/Email", Email);
            TypeInto("SignUpWithMail/Password", Password);
            TypeInto("SignUpWithMail/Confirmation", Password);
            Tap("SignUpWithMail/Submit");
            WaitUntilGone("AuthPanel");
            return true;
        }
        // A bubble that asks for a tap, whatever it points at.
        if (resolution == "onPromptLiteSkipped")
            return TryTap("prompt lite/Bubble");
        if (const Object* ring = Find("FocusUI/Ring"); ring && IsShown("FocusUI/Ring"))
        {
            Wait(0.5);
            TapAt(PointOf(*ring));
            return true;
        }
        if (resolution == "onDealerSeedsUsed" || resolution == "onDealerTicketsUsed")
            return Gather(resolution == "onDealerSeedsUsed" ? SeedStall : TicketBooth);
        if (resolution == "onVolunteersCenterOpened" && PlacedCenter() && !IsPanelOpen())
        {
            OpenLodge(*PlacedCenter());
            return true;
        }
        if (resolution == "onOrbPorteurClicked")
        {
            TapItem(OrbKeeper);
            return true;
        }
        static const std::map<std::string, std::string> closers = {{"onVezivuvClosed", "hub_close"},
                                                                   {"onMissionsClosed", "missions_close_button"},
                                                                   {"onObjectivesClosed", "objectives_close_button"},
                                                                   {"onDashboardClosed", "dashboard_close_button"},
                                                                   {"onOrbSceneClosed", "orbs_close_button"}};
        const auto closer = closers.find(resolution);
        return closer != closers.end() && TapById(closer->second);
    }

    bool TapFox(const std::string& flow)
    {
        const Object* fox = Find("Fox_" + flow);
        if (_islandHidden || !fox || !fox->IsActiveInTree())
            return false;
        Wait(0.5);
        TapObject(*fox);
        return true;
    }

    bool Answered(std::string what)
    {
        _lastAnswer = std::move(what);

        return true;
    }

    void FrameDone() override { _playedSeconds += FrameSeconds; }

    Random _hand{16};
    std::string _lastAnswer;
    double _playedSeconds = 0;
    std::int64_t _startMillis = Clock::UnixMillis();
};
} // namespace tov
