#pragma once

#include "game/arena/FirstOfKind.h"

namespace tov
{
class Animator;

enum class WordType
{
    COMPLIMENT,
    ENCOURAGEMENT,
    ADVICE,
    LOSE_FIRST_POSITION,
    WIN_FIRST_POSITION,
    LOSE,
    WIN
};
enum class WordSize
{
    SMALL,
    MEDIUM,
    BIG,
    CUSTOM
};

// Pops a big word over the minigame, one at a time: a request made while a word plays is dropped.
class WordDisplayer : public FirstOfKind<WordDisplayer>
{
public:
    static constexpr Vec2 BIG_SIZE{800, 400};
    static constexpr Vec2 MEDIUM_SIZE{500, 300};
    static constexpr Vec2 SMALL_SIZE{300, 150};

    // The position is measured from the centre of the screen; zero keeps the last one.
    void ShowWord(WordType type, Vec3 position = {}, WordSize size = WordSize::BIG, Vec2 customSize = {},
                  bool pickARandomWord = true, int index = 0);
    void ShowWord(const std::string& word, Vec3 position = {}, WordSize size = WordSize::BIG, Vec2 customSize = {});
    bool IsPlaying() const;

    // Each word has an animator with the trigger "show". The first four compliments have a sound.
    std::map<WordType, std::vector<Ref<Object>>> _words;
    Ref<Object> wordStringObject;
    // The rectangle that holds all the words.
    Ref<Object> _holder;

private:
    void OnCreate() override { ClaimInstance(); }
    void OnUpdate() override;
    void Play(Object& word, Vec3 position, WordSize size, Vec2 customSize);

    Ref<Animator> currentAnimator;
};

// A random word of that type, or a text, big and in the usual place. Nothing happens without a displayer.
void ShowWord(WordType type);
void ShowWord(const std::string& word);

void AddWordDisplayer(Object& root);
} // namespace tov
