/*
 * Owns the running timelines and moves each one on by a frame's time, while the handles it gives
 * out only observe them. Sequence steps also arrive through Add, and Step drops them from the list
 * without ending them.
 */
#include "engine/animation/Tweener.h"

#include "engine/animation/Timeline.h"
#include "engine/scene/Time.h"

namespace tov
{

Tween Tweener::Add(std::shared_ptr<Timeline> timeline)
{
    return Tween(_timelines.emplace_back(std::move(timeline)));
}

std::vector<Tween> Tweener::Find(const std::function<bool(const Timeline&)>& matches) const
{
    std::vector<Tween> found;
    for (const auto& timeline : _timelines)
    {
        if (timeline && !timeline->_isStep && timeline->IsActive() && matches(*timeline))
            found.emplace_back(timeline);
    }
    return found;
}

void Tweener::Step()
{
    // Those that callbacks start meanwhile wait for the next frame.
    for (size_t i = 0, count = _timelines.size(); i < count; ++i)
    {
        // This refers to the timeline and not to its slot, since a callback that adds a tween may
        // reallocate the vector.
        Timeline& timeline = *_timelines[i];
        if (!timeline._isStep && !timeline._isPaused)
        {
            try
            {
                timeline.Advance(timeline._inRealTime ? Time::RealDelta() : Time::Delta());
            }
            catch (...)
            {
                ReportUnhandled(std::current_exception());
                timeline.End();
            }
        }
        if (timeline._isStep || !timeline.IsActive())
        {
            // The slot is emptied before End, and erased after the loop, so indexes hold steady
            // and Find skips it.
            const auto leaving = std::move(_timelines[i]);
            if (!leaving->_isStep)
                leaving->End();
        }
    }
    std::erase(_timelines, nullptr);
}

} // namespace tov
