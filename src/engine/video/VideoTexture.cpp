/*
 * Brings the pixels up to the time last given to Show, just before they are read or drawn, so
 * several Shows between two draws cost one decode.
 */
#include "engine/video/VideoTexture.h"

namespace tov
{
VideoTexture::VideoTexture(std::unique_ptr<PictureDecoder> decoder)
    : Texture(decoder->Width(), decoder->Height()), _decoder(std::move(decoder))
{
}

Picture VideoTexture::Read()
{
    CatchUp();
    return Texture::Read();
}

unsigned VideoTexture::Prepare()
{
    CatchUp();
    return Texture::Prepare();
}

void VideoTexture::CatchUp()
{
    // Without a picture from the decoder, the pixels stay as last written.
    if (const Picture* picture = _decoder->PictureAt(_time))
        Write(0, 0, Width(), Height(), picture->pixels.data());
}
} // namespace tov
