/*
 * Builds the tutorial's prompts and its video player from registered templates and fills them with
 * text or an address taken from the action's data. A prompt action's RunAction calls Create, which
 * keeps the one live prompt in _prompt until Uninitialize destroys it at the end of the step. An
 * action here ends when its launch event is raised on the bus, or at once when its template is
 * missing, so a lost resource cannot hold up the flow.
 */
#include "game/tutorial/actions/PromptActions.h"

#include "core/Text.h"
#include "engine/scene/Template.h"
#include "engine/ui/controls/Button.h"
#include "game/app/prompts/TutorialPrompts.h"
#include "game/services/App_Broadcast.h"
#include "game/services/TranslationManager.h"
#include "game/tutorial/actions/GiftActions.h"
#include "game/tutorial/flow/Tutorial_Flow.h"
#include "game/tutorial/prompts/BubblePlacement.h"

namespace tov
{
namespace
{
using Bus = App_Broadcast;
} // namespace

// The earlier prompt goes before the template is looked up, so a repeated run holds one prompt at
// a time, and a failed lookup leaves none. Callers must test the result for null.
template <class T>
T* Tutorial_Action_Prompt::Create(std::string_view resource, std::string name)
{
    if (_prompt)
        _prompt->Destroy();
    const Template build = Templates::Get().Find(resource);
    if (!build)
    {
        // The flow goes on without its words rather than stopping here.
        log::Error("The tutorial has no prompt template {}", resource);
        _isDone = true;
        return nullptr;
    }
    Object& prompt = Instantiate(build, nullptr, std::move(name));
    _prompt = prompt;
    return &prompt.Require<T>();
}

// The base call drops the response listener first, so nothing raised while the prompt goes away
// can mark this action done.
void Tutorial_Action_Prompt::Uninitialize()
{
    Tutorial_Action::Uninitialize();
    if (_prompt)
        _prompt->Destroy();
}

Tutorial_Action_Prompt_Dark::Tutorial_Action_Prompt_Dark() : Tutorial_Action_Prompt(BroadcastType::onPromptDarkLaunched)
{
}

void Tutorial_Action_Prompt_Dark::RunAction()
{
    if (auto* prompt = Create<App_Prompt_Dark>(_resource, _name))
        prompt->Initialize(PromptText(_data));
}

Tutorial_Action_Prompt_Lite::Tutorial_Action_Prompt_Lite() : Tutorial_Action_Prompt(BroadcastType::onPromptLiteLaunched)
{
}

void Tutorial_Action_Prompt_Lite::RunAction()
{
    const std::vector<std::string> fields = ActionFields(_data);
    auto* prompt = Create<App_Prompt_Lite>(App_Prompt_Lite::Path, "prompt lite");
    if (!prompt)
        return;
    // The height is the optional second field: "key;2.5" gives 2.5, while "key" alone or "key;abc"
    // gives 0.
    const float wanted =
        fields.size() > 1 ? static_cast<float>(text::ParseDouble(text::Trim(fields[1])).value_or(0)) : 0.f;
    prompt->SetPosition(wanted);
    // The step's height is where it would stand; it steps aside from the words that lie there.
    Tutorial_BubblePlacement::AddTo(*prompt, wanted);
    const std::string translated = PromptText(fields.front());
    // Without a translation the whole data shows, as designers see it.
    prompt->Initialize(translated == fields.front() ? _data : translated);
    // While the step waits for a press elsewhere, the bubble neither offers to be tapped nor goes when it is.
    if (StepRef && StepRef->Resolution != "onPromptLiteSkipped")
    {
        if (Object* hint = prompt->GetObject().FindBelow("Tap"))
            hint->SetActive(false);
        if (Object* bubble = prompt->GetObject().FindBelow("Bubble"))
            if (auto* button = bubble->Get<Button>())
                button->SetInteractable(false);
    }
}

Tutorial_Action_Prompt_Pattern::Tutorial_Action_Prompt_Pattern()
    : Tutorial_Action_Prompt(BroadcastType::onPromptDarkLaunched)
{
}

void Tutorial_Action_Prompt_Pattern::RunAction()
{
    if (auto* prompt = Create<App_Prompt_Pattern>(App_Prompt_Pattern::Path, "prompt pattern"))
        prompt->Initialize();
}

Tutorial_Action_Video::Tutorial_Action_Video() : Tutorial_Action(BroadcastType::onVideoLaunched) {}

void Tutorial_Action_Video::RunAction()
{
    const std::string code = EnumName(TranslationManager::Instance()->CurrentLanguageCode);
    // The result is written back to _data, so a later run finds no placeholder left and plays the
    // same address again.
    _data = text::Replace(_data, "_{code}", "_" + code);
    log::Info("Tutorial code {}", code);
    const Template build = Templates::Get().Find(App_FullVideo::Path);
    if (!build)
    {
        log::Error("The tutorial has no video template");
        _isDone = true;
        return;
    }
    // Only the prompt actions keep a reference to what they make; the player is left to itself
    // once it has its address.
    Instantiate(build, nullptr, "videoPlayer").Require<App_FullVideo>().Initialize(_data);
}
} // namespace tov
