#include "engine/render/Renderer.h"

#include "core/Memory.h"
#include "engine/input/Screen.h"
#include "engine/render/Blur.h"
#include "engine/render/Camera.h"
#include "engine/render/passes/CameraPass.h"
#include "engine/scene/Component.h"
#include "engine/scene/Time.h"

#include <GLES3/gl3.h>
#include <malloc.h>

namespace tov
{
namespace
{

constexpr Color Black{0, 0, 0, 1};
constexpr Color MarginColor = Color::Hex(0x16324a);

// A software driver allocates and frees megabytes in every frame. Handing them back to the system each time costs more
// than the drawing does.
void KeepFreedMemory()
{
#ifdef __GLIBC__
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
#endif
}

RenderTexture& AtScreenSize(std::unique_ptr<RenderTexture>& texture, RenderTexture::Kind kind)
{
    const Int2 size = glm::max(Int2(Screen::Size()), 1);
    if (!texture || texture->Size() != Vec2(size))
        texture = std::make_unique<RenderTexture>(size.x, size.y, kind);
    return *texture;
}

} // namespace

struct Renderer::State
{
    CameraPass cameraPass;
    Passes studioPasses;
    QuadBatch overlay;
    Blurrer blurrer;
    // The screen's cameras from the first that is drawn, and the place among them of the last that sees meshes.
    struct Setup
    {
        std::vector<LifeId> cameras;
        size_t lastSolid = 0;
        bool operator==(const Setup&) const = default;
    };
    Setup setup;
    // The engine's frame of the last drawing.
    std::int64_t drawnFrame = -1;
    // The blur of the cover, which outlives the frame, and the frame's size and cameras when it was taken.
    Blurrer coverBlurrer;
    RenderTexturePtr coverBlur;
    Vec2 coverSize{};
    Setup coverSetup;
    Ref<const Component> cover;
    bool underCover = false;
    bool blurredInFrame = false;
    // Set while the last camera that sees meshes draws, those above it, and the overlay.
    bool coversAllowed = false;
    std::unique_ptr<RenderTexture> frame;
    // Multisampling is dear, so only the cameras that see meshes draw here.
    std::unique_ptr<RenderTexture> solidFrame;
};

Renderer::Renderer() : _state(std::make_unique<State>())
{
    KeepFreedMemory();
}

Renderer::~Renderer()
{
    _state.reset();
    GlName::ForgetAll();
}

void Renderer::Draw()
{
    std::vector<const Camera*> cameras(Camera::AllEnabled().begin(), Camera::AllEnabled().end());
    std::ranges::stable_sort(cameras, {}, &Camera::_depth);
    for (const Camera* camera : cameras)
        DrawIntoTarget(*camera);
    std::erase_if(cameras, [](const Camera* camera) { return camera->_target != nullptr; });

    RenderTexture& frame = AtScreenSize(_state->frame, RenderTexture::Kind::Flat);
    RenderTexture::Scope scope(frame);
    State& state = *_state;
    // What the cover hid may have changed in frames that were not drawn.
    const bool drawnWithoutGap = Time::Frame() - std::exchange(state.drawnFrame, Time::Frame()) <= 1;
    state.underCover =
        state.coverBlur && state.cover && state.cover->IsLive() && state.coverSize == frame.Size() && drawnWithoutGap;
    state.cover = nullptr;
    state.blurredInFrame = false;
    DrawScreenCameras(cameras);
    _state->overlay.BeginInPixels();
    state.coversAllowed = true;
    Overlay.Raise(_state->overlay);
    _state->overlay.Flush();
    state.coversAllowed = false;
    if (!state.cover)
        state.coverBlur.reset();
    // The memory kept above goes back to the system once textures have gone.
    if (Texture::ForgetIdle() > 0)
        ReturnFreedMemory();
}

void Renderer::Present(Box2 area)
{
    RenderTexture::BindCurrent();
    RenderTexture::Clear(MarginColor);
    AtScreenSize(_state->frame, RenderTexture::Kind::Flat).CopyToWindow(area);
}

Picture Renderer::Capture()
{
    Draw();
    RenderTexture::Scope scope(*_state->frame);
    // The window ignores the frame's alpha, and so does its picture.
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_TRUE);
    RenderTexture::Clear(Black);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    return _state->frame->Read();
}

void Renderer::DrawIntoTarget(const Camera& camera)
{
    if (!camera._target)
        return;
    RenderTexture::Scope scope(*camera._target);
    _state->cameraPass.Draw(camera, static_cast<float>(Time::Now()));
}

Texture& Renderer::BlurredFrame(QuadBatch& batch, float radius, const Component* cover)
{
    batch.Flush();
    State& state = *_state;
    if (std::exchange(state.blurredInFrame, true))
        return *state.blurrer.Blur(*RenderTexture::Current(), radius);
    // Under a cover, the first blur of the frame is the one kept, even for a cover that has begun to fade: what it
    // would blur was left out.
    if (state.underCover)
    {
        state.cover = cover;
        return *state.coverBlur;
    }
    if (!cover || !state.coversAllowed)
        return *state.blurrer.Blur(*RenderTexture::Current(), radius);
    state.cover = cover;
    state.coverBlur = state.coverBlurrer.Blur(*RenderTexture::Current(), radius);
    state.coverSize = RenderTexture::Current()->Size();
    state.coverSetup = state.setup;
    return *state.coverBlur;
}

Passes& Renderer::StudioPasses()
{
    return _state->studioPasses;
}

void Renderer::DrawScreenCameras(const std::vector<const Camera*>& cameras)
{
    // A camera with a backdrop paints over everything before it.
    const auto hasBackdrop = [](const Camera* camera) { return camera->_backdrop != Backdrop::None; };
    const auto lastBackdrop = std::find_if(cameras.rbegin(), cameras.rend(), hasBackdrop);
    const bool needsClearing = lastBackdrop == cameras.rend();
    const auto first = needsClearing ? cameras.begin() : std::prev(lastBackdrop.base());
    const auto needsDepth = [](const Camera* camera) { return CameraPass::SeesSolids(*camera); };
    const auto firstFlat = std::find_if(cameras.rbegin(), std::make_reverse_iterator(first), needsDepth).base();
    // A cover drawn here or above hides every mesh of the frame.
    const auto lastSolid = firstFlat == first ? first : std::prev(firstFlat);
    // Another scene, or a camera that has begun to draw meshes above the cover, is not what the cover hid.
    State& state = *_state;
    state.setup.cameras.clear();
    for (auto camera = first; camera != cameras.end(); ++camera)
        state.setup.cameras.push_back((*camera)->Life());
    state.setup.lastSolid = static_cast<size_t>(lastSolid - first);
    state.underCover = state.underCover && state.setup == state.coverSetup;
    const bool underCover = state.underCover;

    const auto draw = [&](auto from, auto to, bool clear) {
        if (clear)
            RenderTexture::Clear(Black);
        for (auto camera = from; camera != to; ++camera)
        {
            _state->coversAllowed = camera >= lastSolid;
            _state->cameraPass.Draw(**camera, static_cast<float>(Time::Now()), underCover);
        }
        _state->coversAllowed = false;
    };
    if (underCover)
    {
        // Only what the cameras draw over the meshes is drawn, on the cover's own blur, so that a cover that has
        // begun to fade, whose frame this still is, shows the picture that it covers.
        _state->coverBlur->CopyTo(*_state->frame);
        draw(first, cameras.end(), false);
        return;
    }
    if (firstFlat != first)
    {
        RenderTexture& solidFrame = AtScreenSize(_state->solidFrame, RenderTexture::Kind::Solid);
        RenderTexture::Scope scope(solidFrame);
        draw(first, firstFlat, needsClearing);
        solidFrame.CopyTo(*_state->frame);
    }
    draw(firstFlat, cameras.end(), needsClearing && firstFlat == first);
}

} // namespace tov
