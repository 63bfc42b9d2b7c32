// Loading bitmaps: the engine's "KyBm" files (and, through kyBitmapBmp, Windows BMP).
#include "Bitmap/kyBitmap.h"

#include "Bitmap/kyBitmapError.h"
#include "Bitmap/kyBitmapFileLayout.h"
#include "Bitmap/kyBitmapReader.h"
#include "Bitmap/kyBitmapRecord.h"
#include "Bitmap/kyPalette.h"
#include "Bitmap/kyPaletteRecord.h"
#include "Engine/kyPixelFormat.h"
#include "Engine/kyRam.h"
#include "Engine/kyVFileMemoryCopy.h"

#include <cstring>

namespace
{
// Alpha bitmaps may carry alpha bitmaps; deeper nesting than this is refused.
constexpr int MODULE_MaxAlphaDepth = 4;

// Logs the refusal, gives up the half-built bitmap and returns null, so a caller can refuse in one
// statement. Callers pass null while no record exists yet.
kyBitmap* Refuse(kyBitmap* a_Bitmap, const char* a_Text)
{
    KY_BITMAP_ERROR(KY_SOURCE_BITMAP, a_Text);
    kyBitmap_Destroy(&a_Bitmap);
    return nullptr;
}

// The log2 flag wins when both size flags are set. Success is checked once, after the reads, so
// the sizes mean something only when this returns true.
bool ReadSizes(kyBitmapReader& a_Reader, uint8_t a_Flags, int* a_Width, int* a_Height)
{
    if (a_Flags & KY_KYBM_FLAG_LOG2_SIZES)
    {
        // For example 0x85 gives a width of 1 << 8 = 256 and a height of 1 << 5 = 32.
        const uint8_t sizes = a_Reader.U8();
        *a_Width = 1 << (sizes >> 4);
        *a_Height = 1 << (sizes & 0x0F);
    }
    else if (a_Flags & KY_KYBM_FLAG_BYTE_SIZES)
    {
        *a_Width = a_Reader.U8();
        *a_Height = a_Reader.U8();
    }
    else
    {
        *a_Width = a_Reader.U16();
        *a_Height = a_Reader.U16();
    }
    return a_Reader.Ok();
}

// Returns null for a compressed record, a format that is not for entries, no entries or too few
// bytes; the caller then refuses the whole file.
kyPalette* ReadPalette(kyBitmapReader& a_Reader)
{
    const uint8_t record = a_Reader.U8();
    const int format = record & KY_KYBM_PALETTE_FORMAT;
    if (!a_Reader.Ok() || (record & KY_KYBM_PALETTE_COMPRESSED) || !kyPalette_IsEntryFormat(format))
        return nullptr;
    // A count byte reaches 255 at most, so a full palette needs the flag.
    const int size = (record & KY_KYBM_PALETTE_256) ? 256 : a_Reader.U8();
    const size_t bytes = size_t(size) * kyPixelFormat_BytesPerPixel(format);
    if (!a_Reader.Ok() || size == 0 || bytes > a_Reader.Remaining())
        return nullptr;
    kyPalette* palette = kyPalette_Create(format, size);
    // The entries go straight into the new palette. After a short read the null result depends on
    // kyPalette_Destroy clearing the pointer.
    if (palette && !a_Reader.Read(palette->Data, bytes))
        kyPalette_Destroy(&palette);
    return palette;
}

// Reads level headers and pixels up to the header that names a level above
// MaximumMip; a file that ends before that header is damaged.
bool ReadLevels(kyBitmapReader& a_Reader, kyBitmap* a_Bitmap)
{
    kyBitmap_Info& info = a_Bitmap->Info;
    int lowest = -1;
    for (;;)
    {
        const uint8_t header = a_Reader.U8();
        if (!a_Reader.Ok())
            return false;
        const int level = header & KY_KYBM_LEVEL_NUMBER;
        if (level > info.MaximumMip)
            break;
        // A level that already has pixels is refused as a duplicate; reading it again would lose
        // the first buffer.
        if ((header & KY_KYBM_LEVEL_COMPRESSED) || a_Bitmap->Data[level])
            return false;
        const size_t bytes = kyBitmap_LevelBytes(info, level);
        const bool stored = !(header & KY_KYBM_LEVEL_NOT_STORED);
        // The size is checked against the rest of the file before the allocation, so a damaged
        // file cannot ask for pixels it does not hold.
        if (stored && bytes > a_Reader.Remaining())
            return false;
        // A level marked as not stored still gets a zeroed buffer, but LevelWritten stays false
        // for it.
        a_Bitmap->Data[level] = static_cast<uint8_t*>(kyRam_AllocateClear(bytes));
        if (!a_Bitmap->Data[level] || (stored && !a_Reader.Read(a_Bitmap->Data[level], bytes)))
            return false;
        a_Bitmap->LevelWritten[level] = stored;
        if (lowest < 0 || level < lowest)
            lowest = level;
    }
    // Levels may come in any order. A file with only levels 3 and 2 gets MinimumMip 2; one without
    // levels gets 0 and no pixels.
    info.MinimumMip = lowest < 0 ? 0 : lowest;
    return true;
}
} // namespace

// Expects the magic to be consumed already. The fields are read strictly in file order: header,
// sizes, key, palette, levels and then the alpha bitmap, for which the function calls itself with
// the next depth.
kyBitmap* kyBitmap_ReadKyBm(kyBitmapReader& a_Reader, int a_Depth)
{
    const uint8_t version = a_Reader.U8();
    const uint8_t flags = a_Reader.U8();
    const int format = a_Reader.U8();
    const uint8_t mips = a_Reader.U8();
    if (!a_Reader.Ok() || (version >> 4) != KY_KYBM_MAJOR_VERSION)
        return Refuse(nullptr, "kyBitmap_CreateFromFile: not a version 4 KyBm file");
    int width = 0, height = 0;
    if (!ReadSizes(a_Reader, flags, &width, &height))
        return Refuse(nullptr, "kyBitmap_CreateFromFile: truncated header");
    const int maximumMip = mips >> 4;
    // The width is passed as the stride too, since rows are stored without padding. A mips byte of
    // 0x31 means MaximumMip 3 and a preferred count of 1.
    if (!kyBitmap_LayoutAllowed(width, height, width, format) || maximumMip >= KY_BITMAP_MAX_MIPS)
        return Refuse(nullptr, "kyBitmap_CreateFromFile: bad format, size or mip count");
    kyBitmap* bitmap = kyBitmap_NewRecord();
    if (!bitmap)
        return nullptr;
    // From here on each refusal must pass the bitmap to Refuse, which releases the palette and
    // levels read so far.
    bitmap->Info = kyBitmap_Info{width, height, width, format, 0, maximumMip, 0, 0, nullptr};
    const int preferredMipCount = mips & KY_KYBM_PREFERRED_MIP_COUNT;
    bitmap->PreferredMipCount = preferredMipCount ? preferredMipCount : 1;
    if (flags & KY_KYBM_FLAG_COLOR_KEY)
    {
        // The key takes as many bytes as one pixel of the bitmap's format and is decoded like a
        // pixel.
        uint8_t key[4] = {};
        const int bytes = kyPixelFormat_BytesPerPixel(format);
        if (!a_Reader.Read(key, bytes))
            return Refuse(bitmap, "kyBitmap_CreateFromFile: truncated colour key");
        const uint8_t* cursor = key;
        bitmap->Info.ColorKey = kyPixelFormat_ReadPixel(format, &cursor);
        bitmap->Info.HasColorKey = 1;
    }
    if ((flags & KY_KYBM_FLAG_PALETTE) && !(bitmap->Info.Palette = ReadPalette(a_Reader)))
        return Refuse(bitmap, "kyBitmap_CreateFromFile: bad palette record");
    if (!ReadLevels(a_Reader, bitmap))
        return Refuse(bitmap, "kyBitmap_CreateFromFile: bad or truncated level");
    if (flags & KY_KYBM_FLAG_ALPHA)
    {
        // The outermost bitmap has depth 0, so bitmaps at depths 0 to 3 may carry an alpha bitmap
        // and one at depth 4 may not. The nested file has its own magic, which is consumed here as
        // the recursive call expects.
        char magic[4] = {};
        if (a_Depth >= MODULE_MaxAlphaDepth || !a_Reader.Read(magic, 4) ||
            std::memcmp(magic, KY_KYBM_MAGIC, 4) != 0)
            return Refuse(bitmap, "kyBitmap_CreateFromFile: bad alpha bitmap");
        bitmap->Alpha = kyBitmap_ReadKyBm(a_Reader, a_Depth + 1);
        if (!bitmap->Alpha)
            return Refuse(bitmap, "kyBitmap_CreateFromFile: bad alpha bitmap");
    }
    return bitmap;
}

kyBitmap* kyBitmap_CreateFromFile(kyVFile* a_File)
{
    // The copy is declared before the reader that works on it, so it is destroyed after it.
    const kyVFileMemoryCopy copy(a_File);
    kyBitmapReader reader(copy.Get());
    char magic[4] = {};
    if (!reader.Read(magic, 4))
        return Refuse(nullptr, "kyBitmap_CreateFromFile: cannot read the file");
    if (std::memcmp(magic, KY_KYBM_MAGIC, 4) == 0)
        return kyBitmap_ReadKyBm(reader, 0);
    // Four bytes were read to test for the KyBm magic, but a BMP signature has only two; going
    // back lets the BMP loader start at the first byte of its header.
    if (!reader.StepBack(4))
        return Refuse(nullptr, "kyBitmap_CreateFromFile: cannot seek");
    if (magic[0] == 'B' && magic[1] == 'M')
        return kyBitmap_ReadBmp(reader);
    return Refuse(nullptr, "kyBitmap_CreateFromFile: neither a KyBm nor a BMP file");
}
