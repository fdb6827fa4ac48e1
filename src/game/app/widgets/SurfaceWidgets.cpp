/*
 * Adapts what an object shows, either on each frame from public fields or once by the system the
 * game is built for.
 */
#include "game/app/widgets/SurfaceWidgets.h"

#include "engine/render/MeshRenderer.h"
#include "engine/ui/BlurPanel.h"
#include "engine/ui/Image.h"
#include "game/app/BuildSettings.h"

namespace tov
{
void BackgroundShader::SetTexture(TexturePtr texture)
{
    GetObject().Require<Image>().SetTexture(std::move(texture)).SetColor({});
}

// Tint and blur are copied from the public fields on each update, so callers only change those. An
// intensity of 0.5 gives a radius of 16; at 0 the panel is switched off.
void BackgroundShader::OnUpdate()
{
    constexpr float WidestBlur = 32;
    GetObject().Require<Image>()._color = mixColor;
    if (!_blur)
        _blur = GetObject().AddChild("Blur").SetAsFirstSibling().Add<BlurPanel>();
    _blur->_radius = blurIntensity * WidestBlur;
    _blur->_rayTarget = false;
    _blur->SetEnabled(blurIntensity > 0);
}

void ChangeMaterial::OnStart()
{
    // Any target other than Desktop and Ios gets the Android water.
    if (build::Target != build::System::Desktop)
        GetObject().Require<MeshRenderer>()._material = build::Target == build::System::Ios ? _waterIOS : _waterAndroid;
}

void ActivateOnIOS::OnEnable()
{
    if (build::Target == build::System::Ios && _applyOnActivation)
        for (const Ref<Object>& target : _activationTargets)
            target->SetActive(_activationState);
}
} // namespace tov
