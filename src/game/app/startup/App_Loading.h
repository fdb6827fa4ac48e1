#pragma once

#include "core/PerRun.h"
#include "engine/scene/Component.h"

namespace tov
{
class Label;

// The overlay that covers start-up and scene loads.
class App_Loading : public Component
{
public:
    static bool IsLoading() { return _isLoading; }

    void ShowLoading();
    void ShowLoadingWithText(const std::string& id);
    void HideLoading();

    Ref<Object> _loadingPanel;
    Ref<Label> _loadingText;

private:
    static inline PerRun<bool> _isLoading{true};
};

App_Loading& AddLoadingOverlay(Object& root);
} // namespace tov
