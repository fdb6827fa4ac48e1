#pragma once

#include "core/Random.h"
#include "core/Service.h"
#include "engine/animation/Tween.h"

#include <vector>

namespace tov
{

// Runs every tween, in the order they were made. Game code uses the functions of Tweens.h instead.
class Tweener : public Service<Tweener>
{
public:
    Tween Add(std::shared_ptr<Timeline> timeline);
    // Handles on the running tweens that match, without the steps of sequences.
    std::vector<Tween> Find(const std::function<bool(const Timeline&)>& matches) const;
    void Step();

    // Shakes draw from this, so that adding one does not change what a seeded game deals.
    Random _random{1};

private:
    std::vector<std::shared_ptr<Timeline>> _timelines;
};

} // namespace tov
