#pragma once

#include "engine/animation/Tween.h"
#include "engine/scene/Component.h"

namespace tov
{
// The fox that stands over what a flow will show: it appears once the island is ready, pulses when it is the most
// important one on screen, and steps aside while another flow runs or once its own flow is done.
class Tutorial_Fox_Icon : public Component
{
public:
    static Ref<Tutorial_Fox_Icon> CurrentHighlight() { return _currentHighlight; }

    void Show();
    void Hide(bool instantAndForced);
    void StartHighLight();
    void StopHighLight();
    void StartTweenHighlight();
    void StopTweenHighlight();

    bool IsActive() const { return _status && GetObject().IsActiveInTree(); }
    int HighlightPriority() const { return _highlightPriority; }

    // The parts that scale in and out; the first is the reference.
    std::vector<Ref<Object>> _hideIfFlowInProcess;
    Ref<Object> _tweenAnimationObject;
    bool _startParticle = true;
    std::string _flowAcces;
    bool _hideIfNotAnonymous = false;
    bool _canBeHighLighted = true;
    int _highlightPriority = 1;

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;
    bool ShouldHide() const;
    void PlayAppearance();

    static inline Ref<Tutorial_Fox_Icon> _currentHighlight;
    bool _status = true;
    bool _highLighted = false;
    bool _playedParticleOnce = false;
    Tween _sequence;
};
} // namespace tov
