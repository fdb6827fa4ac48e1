#pragma once

#include "engine/render/Texture.h"
#include "engine/video/Decoders.h"

namespace tov
{
// A texture that shows a moment of a clip, and decodes it only when it is drawn or read.
class VideoTexture : public Texture
{
public:
    explicit VideoTexture(std::unique_ptr<PictureDecoder> decoder);

    void Show(double seconds) { _time = seconds; }
    Picture Read() override;
    unsigned Prepare() override;

private:
    void CatchUp();

    std::unique_ptr<PictureDecoder> _decoder;
    double _time = 0;
};
} // namespace tov
