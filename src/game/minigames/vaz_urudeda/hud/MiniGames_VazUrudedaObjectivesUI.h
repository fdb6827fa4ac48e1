#pragma once

#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

namespace tov::flyer
{
class MiniGames_VazUrudedaManager;

// The panel that opens a Solo level. The flight can start once it has left.
class MiniGames_VazUrudedaObjectivesUI : public Component
{
public:
    void Initialize();
    void Close();

    Ref<MiniGames_VazUrudedaManager> gameManager;
    Ref<Image> backVignette;
    // Rests on the screen, and is out of sight when raised by its own height.
    Ref<Object> background;
    Ref<Label> levelName;
    Ref<Label> objHoops;
    Ref<Label> objTotalBuzz;
    Ref<Label> objMaxBuzz;

private:
    void StopTweens();
};

// Announces the next level of a Challenge.
class MiniGames_VazUrudedaTransitionForeground : public Component
{
public:
    void StartTransition();

    Ref<MiniGames_VazUrudedaManager> gameManager;
    // A brief glare, at its brightest when the scenery changes.
    Ref<Image> background;
    Ref<Label> nextLevelTxt;
};
} // namespace tov::flyer
