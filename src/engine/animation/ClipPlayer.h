#pragma once

#include "engine/animation/Clip.h"
#include "engine/scene/Component.h"

namespace tov
{

class Group;
class RestPose;

// Puts the parts of an object in the pose of a clip, blending from the pose that the clip before left them in.
class ClipPlayer
{
public:
    // Finds the clip's parts under `root`. The clip must outlive its use here.
    void Start(Object& root, const Clip& clip);
    // At a `blend` of 0 the earlier pose still holds; at 1, parts that this clip does not name are back at rest.
    void Show(float time, float blend);

private:
    // The colour of an image, label, sprite or mesh.
    struct ColorField
    {
        Ref<Component> owner;
        Color* color;
    };

    // One property of one part.
    struct Channel
    {
        Ref<Object> part;
        Clip::Property property;
        Ref<RestPose> pose = {};
        Ref<Group> group = {};
        std::vector<ColorField> colors = {};
        Vec4 rest = {};
        Vec4 blendFrom = {};
        Vec4 shown = {};
        std::vector<const Clip::Track*> tracks = {};
    };

    static void CollectColors(const Object& object, bool withChildren, std::vector<ColorField>& colors);
    static Channel Connect(Object& part, Clip::Property property);
    static Vec4 Sample(const Channel& channel, float time);
    static void Write(const Channel& channel);

    std::vector<Channel> _channels;
};

} // namespace tov
