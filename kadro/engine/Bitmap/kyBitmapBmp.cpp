// Loading uncompressed Windows BMP files of 8, 16, 24 and 32 bits per pixel.
#include "Bitmap/kyBitmapError.h"
#include "Bitmap/kyBitmapReader.h"
#include "Bitmap/kyBitmapRecord.h"
#include "Bitmap/kyPalette.h"
#include "Bitmap/kyPaletteRecord.h"
#include "Engine/kyPixelFormat.h"
#include "Engine/kyRam.h"

#include <cstring>

namespace
{
// Sizes in bytes of the fixed BMP file header and of the shortest info header accepted. ReadHeader
// consumes exactly their sum, 54 bytes, before it skips the rest of a longer info header.
constexpr size_t MODULE_FileHeaderBytes = 14;
constexpr uint32_t MODULE_MinInfoHeaderBytes = 40;

struct BmpHeader
{
    uint32_t DataOffset;
    uint32_t InfoBytes;
    int32_t Width;
    int32_t Height;
    uint16_t BitCount;
    uint32_t Compression;
    uint32_t ColorsUsed;
};

// Logs the text and drops the half-built bitmap, so a failing step can end with one return.
// Callers pass null while there is no bitmap yet.
kyBitmap* Refuse(kyBitmap* a_Bitmap, const char* a_Text)
{
    KY_BITMAP_ERROR(KY_SOURCE_BITMAP, a_Text);
    kyBitmap_Destroy(&a_Bitmap);
    return nullptr;
}

bool ReadHeader(kyBitmapReader& a_Reader, BmpHeader& a_Header)
{
    a_Reader.Skip(10); // "BM", file size, reserved
    a_Header.DataOffset = a_Reader.U32();
    a_Header.InfoBytes = a_Reader.U32();
    a_Header.Width = a_Reader.I32();
    a_Header.Height = a_Reader.I32();
    a_Reader.U16(); // planes
    a_Header.BitCount = a_Reader.U16();
    a_Header.Compression = a_Reader.U32();
    a_Reader.Skip(12); // image size, resolution
    a_Header.ColorsUsed = a_Reader.U32();
    a_Reader.U32(); // important colours
    // The single reads are not checked one by one; Ok() answers for them together. The minimum
    // must be tested before the subtraction, which is unsigned and would wrap for a shorter
    // header. An info header of 124 bytes skips 84 more.
    return a_Reader.Ok() && a_Header.InfoBytes >= MODULE_MinInfoHeaderBytes &&
           a_Reader.Skip(a_Header.InfoBytes - MODULE_MinInfoHeaderBytes);
}

int FormatOf(uint16_t a_BitCount)
{
    switch (a_BitCount)
    {
    case 8:
        return KY_PIXELFORMAT_8BIT_PAL;
    // Uncompressed 16 bit BMP pixels have five bits per channel, with the top bit unused.
    case 16:
        return KY_PIXELFORMAT_16BIT_555_RGB;
    case 24:
        return KY_PIXELFORMAT_24BIT_BGR;
    case 32:
        return KY_PIXELFORMAT_32BIT_XRGB;
    default:
        return KY_PIXELFORMAT_INVALID;
    }
}

kyPalette* ReadPalette(kyBitmapReader& a_Reader, uint32_t a_ColorsUsed)
{
    // A count of 0 stands for the full 256 entries. The size is checked against the index range
    // and the bytes left before a palette is allocated.
    const uint32_t size = a_ColorsUsed == 0 ? 256 : a_ColorsUsed;
    if (size > 256 || size_t(size) * 4 > a_Reader.Remaining())
        return nullptr;
    kyPalette* palette = kyPalette_Create(KY_PIXELFORMAT_32BIT_XRGB, static_cast<int>(size));
    if (palette && !a_Reader.Read(palette->Data, size_t(size) * 4))
        kyPalette_Destroy(&palette);
    return palette;
}

// File rows are padded to 4 bytes; a bottom-up file is read from the last row upwards.
bool ReadRows(kyBitmapReader& a_Reader, kyBitmap* a_Bitmap, bool a_BottomUp)
{
    const kyBitmap_Info& info = a_Bitmap->Info;
    const size_t bytes = size_t(kyPixelFormat_BytesPerPixel(info.Format));
    const size_t pixelBytes = size_t(info.Width) * bytes;
    // Rounds up to a multiple of 4: five pixels of 24 bits are 15 bytes and take 16 in the file.
    const size_t fileRow = (pixelBytes + 3) & ~size_t(3);
    // The padding of the last row may be missing from the file. Two rows of 15 bytes padded to 16
    // need 31 bytes, not 32.
    if (fileRow * size_t(info.Height) > a_Reader.Remaining() + (fileRow - pixelBytes))
        return false;
    uint8_t* level = a_Bitmap->Data[0];
    for (int row = 0; row < info.Height; ++row)
    {
        const int y = a_BottomUp ? info.Height - 1 - row : row;
        // Stride is in pixels, hence the factor. Just the pixel bytes are read, as the padding of
        // the file row need not match that of the level.
        if (!a_Reader.Read(level + size_t(y) * info.Stride * bytes, pixelBytes))
            return false;
        if (row + 1 < info.Height && !a_Reader.Skip(fileRow - pixelBytes))
            return false;
    }
    return true;
}
} // namespace

kyBitmap* kyBitmap_ReadBmp(kyBitmapReader& a_Reader)
{
    BmpHeader header{};
    if (!ReadHeader(a_Reader, header))
        return Refuse(nullptr, "kyBitmap_CreateFromFile: bad BMP header");
    // The bit count alone picks the format; channel masks are not read, which is why any
    // compression value but 0 is refused.
    const int format = FormatOf(header.BitCount);
    if (header.Compression != 0 || format == KY_PIXELFORMAT_INVALID)
        return Refuse(nullptr, "kyBitmap_CreateFromFile: compressed BMP or unsupported bit count");
    // A height of INT32_MIN has no magnitude as an int.
    if (header.Height == INT32_MIN)
        return Refuse(nullptr, "kyBitmap_CreateFromFile: bad BMP size");
    const int width = header.Width;
    // A negative height marks a file stored from the top row down. The sign is used again when the
    // rows are read.
    const int height = header.Height < 0 ? -header.Height : header.Height;
    // Rounds the width up to a multiple of 4 pixels, so 5 becomes 8. The upper bound keeps the
    // addition from overflowing, and a width outside the range leaves a stride of 0.
    const int stride = (width > 0 && width <= 0x7FFFFFF8) ? (width + 3) & ~3 : 0;
    if (!kyBitmap_LayoutAllowed(width, height, stride, format))
        return Refuse(nullptr, "kyBitmap_CreateFromFile: bad BMP size");
    kyBitmap* bitmap = kyBitmap_NewRecord();
    if (!bitmap)
        return nullptr;
    bitmap->Info = kyBitmap_Info{width, height, stride, format, 0, 0, 0, 0, nullptr};
    // Counts the bytes consumed so far, because the data offset is measured from the start of the
    // file. A 40 byte info header and 256 palette entries give 14 + 40 + 1024 = 1078.
    size_t headers = MODULE_FileHeaderBytes + header.InfoBytes;
    if (format == KY_PIXELFORMAT_8BIT_PAL)
    {
        bitmap->Info.Palette = ReadPalette(a_Reader, header.ColorsUsed);
        if (!bitmap->Info.Palette)
            return Refuse(bitmap, "kyBitmap_CreateFromFile: bad BMP palette");
        headers += size_t(kyPalette_GetSize(bitmap->Info.Palette)) * 4;
    }
    // The reader only moves forward, so pixels said to begin inside the headers are refused, while
    // a gap after them is skipped.
    if (header.DataOffset < headers || !a_Reader.Skip(header.DataOffset - headers))
        return Refuse(bitmap, "kyBitmap_CreateFromFile: bad BMP data offset");
    // The memory is cleared because ReadRows fills just Width pixels of each row and leaves those
    // up to Stride untouched.
    bitmap->Data[0] = static_cast<uint8_t*>(kyRam_AllocateClear(kyBitmap_LevelBytes(bitmap->Info, 0)));
    if (!bitmap->Data[0] || !ReadRows(a_Reader, bitmap, header.Height > 0))
        return Refuse(bitmap, "kyBitmap_CreateFromFile: truncated BMP pixels");
    bitmap->LevelWritten[0] = true;
    return bitmap;
}
