/*
 * Turns the bytes of a BMP or PNG file into KyBm bytes by way of an engine bitmap: Convert loads
 * it, Prepare applies the options to it in place, and Write serialises the Image taken from it.
 */
#include "KyBmConvert.h"

#include "BitmapFiles.h"
#include "KyBmWriter.h"
#include "PngReader.h"

#include "Bitmap/kyBitmap.h"

namespace kybm
{
namespace
{
bool Prepare(kyBitmap* a_Bitmap, const ConvertOptions& a_Options)
{
    if (a_Options.Format && !kyBitmap_ConvertFormat(a_Bitmap, a_Options.Format))
        return false;
    // Set after the format conversion, because the key is a pixel value of the output format.
    if (a_Options.HasKey && !kyBitmap_SetColorKey(a_Bitmap, true, a_Options.Key, false))
        return false;
    if (a_Options.Mips < 1 || a_Options.Mips > KY_BITMAP_MAX_MIPS)
        return false;
    kyBitmap* views[KY_BITMAP_MAX_MIPS] = {};
    if (!kyBitmap_LockForWrite(a_Bitmap, views, 0, a_Options.Mips - 1))
        return false;
    return kyBitmap_UnLockArray(views, a_Options.Mips);
}
} // namespace

bool Convert(const std::vector<uint8_t>& a_Input, const ConvertOptions& a_Options,
             std::vector<uint8_t>* a_Output)
{
    kyBitmap* bitmap = IsPng(a_Input) ? LoadPng(a_Input) : Load(a_Input);
    if (!bitmap)
        return false;
    Image image;
    const bool made = Prepare(bitmap, a_Options) && ImageOf(bitmap, &image);
    // Destroyed on success and failure alike; a_Output is touched only on success.
    kyBitmap_Destroy(&bitmap);
    if (made)
        *a_Output = Write(image);
    return made;
}
} // namespace kybm
