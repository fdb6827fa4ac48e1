/*
 * Shows short animated words over the game, one at a time, from lists by type or from a given
 * string. Every word is built once, hidden, under a common holder; Play activates it, sizes it,
 * moves the holder and triggers its animation, and the end of the clip hides it again. A request
 * made while a word is playing is dropped, not queued. The free functions do nothing when there is
 * no displayer.
 */
#include "game/arena/minigame/WordDisplayer.h"

#include "engine/animation/Animator.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/app/BuildSettings.h"
#include "game/kit/Kit.h"
#include "game/services/Audio_Manager.h"

namespace tov
{
namespace
{
// By the index of the compliment, so the order must match the words that AddWordDisplayer adds,
// four of each.
constexpr std::array ComplimentSounds{"ComplimentGood", "ComplimentSuper", "ComplimentExcellent", "ComplimentYeah"};

Vec2 SizeOf(WordSize size, Vec2 customSize)
{
    switch (size)
    {
    case WordSize::SMALL: return WordDisplayer::SMALL_SIZE;
    case WordSize::MEDIUM: return WordDisplayer::MEDIUM_SIZE;
    case WordSize::BIG: return WordDisplayer::BIG_SIZE;
    case WordSize::CUSTOM: break;
    }
    // Only a vector of two zeros counts as missing; one with a single zero is used as it is.
    if (customSize != Vec2(0))
        return customSize;
    log::Warning("You chosed CUSTOM SIZE MODE in WordDisplayer > ShowWord() function but you didn't filled out CUSTOM "
                 "SIZE vector. Setting up the size to MEDIUM to avoid any errors.");
    return WordDisplayer::MEDIUM_SIZE;
}

Object& AddWord(kit::Box holder, std::string textId, Color color)
{
    // The size is a starting value, since Play sets it again for each showing.
    const kit::Box word = holder.Area("word").CenterOn(Align::Center, {}, WordDisplayer::BIG_SIZE).Hidden();
    const kit::Box body = word.Area("Body");
    body.Picture("Glow", "ui/glow", ImageFit::Stretch).Cover({0, 0.1f}, {1, 0.9f})->SetColor(color.WithAlpha(0.55f));
    body.Label("Text", kit::Style::Huge, std::move(textId))
        ->SetFontSize(124)
        .SetWrap(false)
        .SetGradient(palette::White, color);

    // The clip pops the body in by 0.22 seconds, lifts it by 50 from 0.5 on and fades it out from
    // 0.65 to 0.9. It moves the body and not the word, so it does not fight with the size that
    // Play sets.
    const Clip show = Clip::Once(0.9f)
                          .Scale("Body", {{0, 0.2f}, {0.22f, 1, Ease::OutBack}, {0.9f, 1.08f}})
                          .Turn("Body", {{0, {0, 0, 14}}, {0.25f, {0, 0, 3}, Ease::OutBack}})
                          .Move("Body", {{0.5f, {}}, {0.9f, {0, 50, 0}}})
                          .Fade("Body", {{0.65f, 1}, {0.9f, 0}});
    auto& animator = word.Add<Animator>().Add("show", show);
    // Hiding the word at the end makes IsPlaying false, which lets the next one through.
    animator.Finished.Add(animator, [&object = word.Root()] { object.SetActive(false); });
    return word.Root();
}
} // namespace

void WordDisplayer::OnUpdate()
{
    if (!build::IsDeveloperBuild || !Input::Get().KeyPressed(Key::Space))
        return;
    log::Error("WORD DISPLAYED");
    // Taking off half the screen puts the origin at its centre: on a screen 1080 wide, a pointer
    // at x 800 gives 260.
    ShowWord(WordType::WIN_FIRST_POSITION, Vec3(Input::Get().PointerPosition() - Screen::Size() / 2.f, 0),
             WordSize::CUSTOM);
}

bool WordDisplayer::IsPlaying() const
{
    // The animator is unset until the first word, and the word may be hidden from outside before
    // its clip ends, so neither case may block the next word.
    return currentAnimator && currentAnimator->GetObject().IsActiveInTree() && currentAnimator->IsPlaying();
}

void WordDisplayer::ShowWord(WordType type, Vec3 position, WordSize size, Vec2 customSize, bool pickARandomWord,
                             int index)
{
    if (IsPlaying())
        return;
    const std::vector<Ref<Object>>& words = _words[type];
    if (pickARandomWord)
        index = random::Range(0, static_cast<int>(words.size()));
    // This also covers a type with no words, for which no index is valid.
    if (index < 0 || index >= std::ssize(words))
        return;
    // A word asked for by its index stays silent; the sound goes with a random pick.
    if (pickARandomWord && type == WordType::COMPLIMENT && index < std::ssize(ComplimentSounds))
        PlaySound(ComplimentSounds[index]);
    Play(*words[index], position, size, customSize);
}

void WordDisplayer::ShowWord(const std::string& word, Vec3 position, WordSize size, Vec2 customSize)
{
    if (IsPlaying())
        return;
    // The word is still hidden at this point, so the search has to include inactive objects.
    wordStringObject->GetInChildren<Label>(Inactive::Include)->SetText(word);
    Play(*wordStringObject, position, size, customSize);
}

void WordDisplayer::Play(Object& word, Vec3 position, WordSize size, Vec2 customSize)
{
    word.SetActive(true);
    Rect::Of(word).SetSize(SizeOf(size, customSize));
    // Zero stands for no position and leaves the holder where the last one put it. The holder is
    // shared, so a position given for one word carries over to those that follow without one.
    if (position != Vec3(0))
        Rect::Of(*_holder).SetAnchoredPosition(Vec2(position));
    currentAnimator = word.Get<Animator>();
    if (currentAnimator)
        currentAnimator->SetTrigger("show");
}

void ShowWord(WordType type)
{
    if (WordDisplayer::Instance())
        WordDisplayer::Instance()->ShowWord(type);
}

void ShowWord(const std::string& word)
{
    if (WordDisplayer::Instance())
        WordDisplayer::Instance()->ShowWord(word);
}

void AddWordDisplayer(Object& root)
{
    const auto canvas = kit::Screen(root, "Words", kit::order::Hud + 5);
    // The words lie over the game, and must not take the touches meant for it.
    canvas->_pickable = false;
    auto& displayer = canvas.Add<WordDisplayer>();
    const kit::Box holder = canvas.Area("Holder").CenterOn(Align::Center, {0, 560}, WordDisplayer::BIG_SIZE);
    displayer._holder = holder;

    const auto addWords = [&](WordType type, std::string_view name, int count, Color color) {
        for (int index = 0; index < count; ++index)
            displayer._words[type].push_back(AddWord(holder, fmt::format("p_word_{}_{}", name, index), color));
    };
    addWords(WordType::COMPLIMENT, "compliment", 4, palette::Gold);
    addWords(WordType::ENCOURAGEMENT, "encouragement", 2, palette::Sky);
    addWords(WordType::ADVICE, "advice", 2, palette::Red);
    addWords(WordType::LOSE_FIRST_POSITION, "overtaken", 2, palette::Orange);
    addWords(WordType::WIN_FIRST_POSITION, "leading", 2, palette::Green);
    addWords(WordType::LOSE, "lose", 2, palette::Violet);
    addWords(WordType::WIN, "win", 2, palette::Grass);
    // It has no text id, because ShowWord writes the given string into its label as it stands.
    displayer.wordStringObject = AddWord(holder, {}, palette::Orange);
}
} // namespace tov
