/*
 * Recognises PNG data and decodes it into a new engine bitmap through libpng's simplified API:
 * read the header, choose the output layout, then decode straight into the locked bits. The caller
 * owns the bitmap returned.
 */
#include "PngReader.h"

#include "Bitmap/kyBitmap.h"
#include "Engine/kyPixelFormat.h"

#include <png.h>

#include <cstring>

namespace kybm
{
bool IsPng(const std::vector<uint8_t>& a_Bytes)
{
    // The size test comes first, since the comparison reads eight bytes.
    return a_Bytes.size() >= 8 && png_sig_cmp(a_Bytes.data(), 0, 8) == 0;
}

kyBitmap* LoadPng(const std::vector<uint8_t>& a_Bytes)
{
    png_image image;
    std::memset(&image, 0, sizeof(image));
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, a_Bytes.data(), a_Bytes.size()))
        return nullptr;
    // 16-bit samples without a gamma or sRGB chunk are taken as stored, not as linear light.
    image.flags |= PNG_IMAGE_FLAG_16BIT_sRGB;
    const bool alpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    // Makes libpng convert grey and palette images too, so just two layouts arise.
    image.format = alpha ? PNG_FORMAT_BGRA : PNG_FORMAT_BGR;
    const int format = alpha ? KY_PIXELFORMAT_32BIT_ARGB : KY_PIXELFORMAT_24BIT_BGR;
    kyBitmap* bitmap =
        kyBitmap_CreateFromInfo(static_cast<int>(image.width), static_cast<int>(image.height), 1, format);
    kyBitmap* view = nullptr;
    if (!bitmap || !kyBitmap_LockForWrite(bitmap, &view, 0, 0))
    {
        // The decoding call that would release libpng's state is not reached here.
        png_image_free(&image);
        kyBitmap_Destroy(&bitmap);
        return nullptr;
    }
    // A stride of 0 means rows packed without padding.
    const bool read = png_image_finish_read(&image, nullptr, kyBitmap_GetBits(view), 0, nullptr) != 0;
    kyBitmap_UnLock(view);
    if (!read)
        kyBitmap_Destroy(&bitmap);
    return bitmap;
}
} // namespace kybm
