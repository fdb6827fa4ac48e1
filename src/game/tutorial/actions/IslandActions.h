#pragma once

#include "backend/client/Snapshot.h"
#include "game/tutorial/flow/Tutorial_Action.h"

namespace tov
{
// Drops a prepared piece of island onto the player's map, once: "path;endDelay".
class Tutorial_Action_Tiles_From_Map : public Tutorial_Action
{
public:
    Tutorial_Action_Tiles_From_Map();
    void RunAction() override;

    // Whether none of the fragment's items is on the island yet. Keys are compared whole.
    static bool IsFragmentNew(const backend::Snapshot& fragment);

private:
    Task<> Spawn(std::string path, float endDelay);
};

// The raccoon runs off with the seed pack, leaving the player with 3 seeds.
class Tutorial_Racoon_Thief : public Tutorial_Action
{
public:
    Tutorial_Racoon_Thief();
    void RunAction() override;

private:
    void OnFixedUpdate() override;
    Task<> PlayScene();
    void End();

    bool _done = true;
    bool _animationStarted = false;
    float _elapsedOnAnimation = 0;
};

// Shows the hand that teaches dragging a tile to "x;y;z".
class Tutorial_Action_Create_Build_HandController : public Tutorial_Action
{
public:
    Tutorial_Action_Create_Build_HandController();
    void Initialize() override;
    void RunAction() override;

private:
    Ref<Object> _hand;
};

// Places the recycling bin from the inventory and leaves build mode.
class Tutorial_Action_Spawner : public Tutorial_Action
{
public:
    static constexpr const char* HandledItem = "ge_rie_Une_benne_a_recyclage";

    Tutorial_Action_Spawner();
    void Uninitialize() override;
    void RunAction() override;
};
} // namespace tov
