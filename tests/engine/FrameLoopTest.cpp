/*
 * Feeds finger events through SDL's own queue to check how the window waits and how the loop
 * spreads touches over frames. A move and a lift that arrive together are taken in separate
 * frames, so the game sees both phases. The first test steps by hand, the second lets the engine
 * run and quits from inside.
 */
#include "engine/Window.h"
#include "support/Stage.h"

#include <SDL.h>
#include <fmt/format.h>

#include <gtest/gtest.h>

namespace tov
{
namespace
{
using Steady = std::chrono::steady_clock;

// As a touch screen sends it, to the queue that the window reads.
void SendFinger(Uint32 type, Vec2 at)
{
    SDL_Event event{};
    // Positions are fractions of the window. The ids stay the same, so a sequence of events
    // belongs to one finger.
    event.tfinger = {.type = type, .touchId = 1, .fingerId = 1, .x = at.x, .y = at.y, .pressure = 1};
    // SDL gives 1 when the event was queued, 0 when a filter dropped it and a negative number on
    // failure.
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
}

const Touch& OnlyTouch()
{
    const std::vector<Touch>& touches = Input::Get().Touches();
    // Throws because a fatal GoogleTest assertion cannot be used in a function that returns a
    // value.
    if (touches.size() != 1)
        throw std::runtime_error(fmt::format("{} touches", touches.size()));
    return touches.front();
}

class FrameLoop : public testing::Test
{
protected:
    test::Stage _stage;
};

TEST_F(FrameLoop, AWaitEndsWhenAFingerLandsOrLiftsAndNotWhenItMoves)
{
    // True means a press ended the wait and false that the limit passed. The long limits are not
    // waited out when things work; the short one is.
    const auto wait = [](std::chrono::milliseconds limit) { return Window::Get().WaitForPress(Steady::now() + limit); };
    SendFinger(SDL_FINGERDOWN, {0.5f, 0.5f});
    EXPECT_TRUE(wait(std::chrono::seconds(20)));
    _stage.Step();
    EXPECT_EQ(OnlyTouch().phase, TouchPhase::Began);

    SendFinger(SDL_FINGERMOTION, {0.6f, 0.5f});
    EXPECT_FALSE(wait(std::chrono::milliseconds(50)));
    SendFinger(SDL_FINGERUP, {0.6f, 0.5f});
    EXPECT_TRUE(wait(std::chrono::seconds(20)));
    _stage.Step();
    EXPECT_EQ(OnlyTouch().phase, TouchPhase::Moved) << "the move, handled while waiting";
    EXPECT_TRUE(Input::Get().IsWaiting()) << "the lift, which waits for the next frame";
    _stage.Step();
    EXPECT_EQ(OnlyTouch().phase, TouchPhase::Ended);
    EXPECT_FALSE(Input::Get().IsWaiting());
}

TEST_F(FrameLoop, AFrameThatLeavesALiftForTheNextIsNotDrawn)
{
    Engine& engine = Engine::Get();
    int frame = 0;
    int liftedIn = 0;
    std::vector<int> drawn;
    engine.FrameBegan.Add(_stage, [&] {
        // Events sent while frame 2 begins are taken later: frame 3 takes the move and leaves the
        // lift, so it is not drawn, and frame 4 takes the lift. Frame 4 is still drawn although it
        // asked to quit.
        ++frame;
        if (frame == 1)
            SendFinger(SDL_FINGERDOWN, {0.5f, 0.5f});
        if (frame == 2)
        {
            // Lifted just after it moved: the move is taken in one frame, and the lift in the next.
            SendFinger(SDL_FINGERMOTION, {0.6f, 0.5f});
            SendFinger(SDL_FINGERUP, {0.6f, 0.5f});
        }
        if (!Input::Get().Touches().empty() && OnlyTouch().phase == TouchPhase::Ended)
        {
            liftedIn = frame;
            engine.Quit();
        }
        // Ends the run if the lift never arrives, so a failure does not hang.
        if (frame == 100)
            engine.Quit();
    });
    engine.FrameDrawn.Add(_stage, [&] { drawn.push_back(frame); });
    engine.Run();
    EXPECT_EQ(liftedIn, 4);
    EXPECT_EQ(drawn, (std::vector<int>{1, 2, 4}));
}
} // namespace
} // namespace tov
