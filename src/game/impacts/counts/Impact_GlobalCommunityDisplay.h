#pragma once

#include "backend/client/Reference.h"
#include "game/kit/Kit.h"

namespace tov
{
// Follows everybody's real-world total for one cause.
class Impact_GlobalCommunityDisplay : public Component
{
public:
    void Subscribe();
    void Unsubscribe();
    // Also makes that cause the one that the objectives show.
    void ChangeID(const std::string& id);

    std::string _id;
    Ref<Label> _count;

private:
    void OnEnable() override { Subscribe(); }
    void OnDisable() override { Unsubscribe(); }

    backend::Listener _listener;
};

// The island's community panel: one cause's total, which expands to all four. A donation or a tutorial folds it.
class Impact_GlobalCommunityDisplayManager : public Component
{
public:
    void ToggleFullDonationsHolder();
    void CloseFullDonationHolder();

    Ref<Object> _minimiseHolder;
    Ref<Object> _fullDonationsHolder;
    Ref<Object> _seeMoreButtonTransform;
    Ref<Label> _seeMoreText;

private:
    void OnCreate() override;
};

kit::Box AddCommunityPanel(kit::Box mainUi);
} // namespace tov
