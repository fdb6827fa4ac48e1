#pragma once

#include "engine/scene/Component.h"

namespace tov
{
class Image;
class Label;
class VideoPlayer;

// The screen on which the rewarded-video service shows its clip, with a countdown and a way out.
class HouseAd : public Component
{
public:
    Ref<Object> _screen;
    Ref<VideoPlayer> _video;
    Ref<Image> _picture;
    Ref<Label> _countdown;

private:
    void OnCreate() override;
    void OnUpdate() override;
    void Open();
    void Close();
};

void AddHouseAd(Object& root);
} // namespace tov
