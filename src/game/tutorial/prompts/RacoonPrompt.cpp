/*
 * Registers a template whose builder fills the given object with the dark prompt and the
 * "hub/raccoon_happy" picture.
 */
#include "game/tutorial/prompts/RacoonPrompt.h"

#include "engine/scene/Template.h"
#include "game/app/prompts/TutorialPrompts.h"

namespace tov
{
void RegisterRacoonPrompt()
{
    Templates::Get().Register("Prompt Racoon", [](Object& object) { BuildDarkPrompt(object, "hub/raccoon_happy"); });
}
} // namespace tov
