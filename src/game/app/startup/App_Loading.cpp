/*
 * Shows and hides the loading overlay and builds its screen, keeping a shared flag that tells the
 * rest of the game whether loading is on.
 */
#include "game/app/startup/App_Loading.h"

#include "engine/ui/Label.h"
#include "game/kit/Kit.h"
#include "game/kit/MotionWidgets.h"
#include "game/services/TranslationManager.h"

namespace tov
{
void App_Loading::ShowLoading()
{
    if (_loadingPanel)
        _loadingPanel->SetActive(true);
    _isLoading = true;
}

void App_Loading::ShowLoadingWithText(const std::string& id)
{
    ShowLoading();
    // An empty id falls back to the default loading text.
    SetTranslatedText(*_loadingText, id.empty() ? "p_loading_01_default" : id);
}

void App_Loading::HideLoading()
{
    if (_loadingPanel)
        _loadingPanel->SetActive(false);
    _isLoading = false;
    // Cleared so that a later ShowLoading without a text does not bring back the old message.
    _loadingText->SetText("");
}

App_Loading& AddLoadingOverlay(Object& root)
{
    auto& loading = root.Add<App_Loading>();
    const auto screen = kit::Screen(root, "Loading", kit::order::Loading);
    screen.Sky();
    // With these offsets nothing overlaps: the logo spans -40 to 480, the spinner -395 to -265 and
    // the text -570 to -430.
    screen.Picture("Logo", "app/logo").CenterOn(Align::Center, {0, 220}, {900, 520});
    screen.Spinner().CenterOn(Align::Center, {0, -330}, {130, 130});
    loading._loadingText = screen.Label("Text", kit::Style::Overlay).CenterOn(Align::Center, {0, -500}, {940, 140});
    loading._loadingPanel = screen;
    return loading;
}
} // namespace tov
