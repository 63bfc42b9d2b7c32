/*
 * Moves pictures between file bytes, engine bitmaps and plain Image records. Load passes bytes to
 * the engine's reader through a memory file, and ImageOf copies a bitmap's properties, palette and
 * levels into vectors, calling itself for the alpha bitmap. Palette and pixels are reached through
 * engine locks, and are copied out before the lock is released. Failure comes back as null or
 * false.
 */
#include "BitmapFiles.h"

#include "Bitmap/kyBitmap.h"
#include "Bitmap/kyPalette.h"
#include "Engine/kyPixelFormat.h"
#include "Engine/kyVFile.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>

namespace kybm
{
namespace
{
bool PaletteOf(kyPalette* a_Palette, PaletteRecord* a_Record)
{
    void* entries = nullptr;
    int format = 0, size = 0;
    if (!kyPalette_Lock(a_Palette, &entries, &format, &size))
        return false;
    a_Record->Format = format;
    a_Record->Count = size;
    const auto* bytes = static_cast<const uint8_t*>(entries);
    // The entries are copied while the palette is locked, because the pointer was obtained from
    // the lock.
    a_Record->Entries.assign(bytes, bytes + size_t(size) * BytesPerPixel(format));
    kyPalette_UnLock(a_Palette);
    return true;
}

// Level rows of Width pixels out of a view whose rows are Stride pixels apart.
bool LevelOf(kyBitmap* a_Bitmap, int a_Number, const kyBitmap_Info& a_Own, Level* a_Level)
{
    // The same number as first and last level asks for just that level, and passing the bitmap's
    // own format and colour key asks for no conversion.
    kyBitmap* view = nullptr;
    if (!kyBitmap_LockForRead(a_Bitmap, &view, a_Number, a_Number, a_Own.Format, a_Own.HasColorKey != 0,
                              a_Own.ColorKey))
        return false;
    kyBitmap_Info info{};
    kyBitmap_GetInfo(view, &info, nullptr);
    const auto* bits = static_cast<const uint8_t*>(kyBitmap_GetBits(view));
    const size_t bytes = size_t(BytesPerPixel(info.Format));
    a_Level->Number = a_Number;
    a_Level->Pixels.clear();
    // Without bits the loop copies nothing, but the view is still unlocked below before false is
    // returned.
    for (int y = 0; bits && y < info.Height; ++y)
    {
        // The stride counts pixels, not bytes. With a width of 3, a stride of 4 and 2 bytes a
        // pixel, rows start at bytes 0, 8 and 16, and 6 bytes are taken from each.
        const uint8_t* row = bits + size_t(y) * info.Stride * bytes;
        a_Level->Pixels.insert(a_Level->Pixels.end(), row, row + size_t(info.Width) * bytes);
    }
    kyBitmap_UnLock(view);
    return bits != nullptr;
}
} // namespace

kyBitmap* Load(const std::vector<uint8_t>& a_Bytes)
{
    // The engine gets a copy, so the caller's bytes cannot be changed. The copy must outlive the
    // file, which is closed before this function returns.
    std::vector<uint8_t> copy = a_Bytes;
    kyVFileMemoryBlock block{copy.data(), static_cast<int32_t>(copy.size())};
    kyVFile* file = kyVFile_OpenSystem(nullptr, KYFS_MEMORY, nullptr, &block, KYFS_READONLY);
    if (!file)
        return nullptr;
    kyBitmap* bitmap = kyBitmap_CreateFromFile(file);
    kyVFile_Close(file);
    return bitmap;
}

bool ImageOf(kyBitmap* a_Bitmap, Image* a_Image)
{
    kyBitmap_Info own{};
    if (!kyBitmap_GetInfo(a_Bitmap, nullptr, &own))
        return false;
    *a_Image = Image{};
    a_Image->Format = own.Format;
    a_Image->Width = own.Width;
    a_Image->Height = own.Height;
    a_Image->MaximumMip = own.MaximumMip;
    if (own.HasColorKey)
        a_Image->ColorKey = own.ColorKey;
    if (own.Palette)
    {
        a_Image->Palette.emplace();
        // A palette that cannot be read fails the whole image, unlike a level, which is only left
        // out.
        if (!PaletteOf(own.Palette, &*a_Image->Palette))
            return false;
    }
    // Levels that cannot be locked are skipped. If level 2 of 0 to 3 is missing, the list holds 0,
    // 1 and 3, so use each level's Number rather than its place in the list. The preferred count
    // is then 3.
    for (int number = own.MinimumMip; number <= own.MaximumMip; ++number)
    {
        Level level;
        if (LevelOf(a_Bitmap, number, own, &level))
            a_Image->Levels.push_back(std::move(level));
    }
    a_Image->PreferredMipCount = static_cast<int>(a_Image->Levels.size());
    if (kyBitmap* alpha = kyBitmap_GetAlpha(a_Bitmap))
    {
        a_Image->Alpha = std::make_shared<Image>();
        // An alpha bitmap without a readable level makes the whole call fail, as the final test
        // applies to it too.
        if (!ImageOf(alpha, a_Image->Alpha.get()))
            return false;
    }
    return !a_Image->Levels.empty();
}

bool ReadFile(const std::filesystem::path& a_Path, std::vector<uint8_t>* a_Bytes)
{
    std::ifstream in(a_Path, std::ios::binary);
    if (!in)
        return false;
    // Replaces what the vector held; an empty file gives an empty vector and true.
    a_Bytes->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

bool WriteFileReplacing(const std::filesystem::path& a_Path, const std::vector<uint8_t>& a_Bytes)
{
    std::filesystem::path temporary = a_Path;
    temporary += ".new";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(a_Bytes.data()),
                  static_cast<std::streamsize>(a_Bytes.size()));
        if (!out.flush())
        {
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            return false;
        }
    }
    // The scope above has closed the stream, and the target keeps its old content until this
    // rename.
    std::error_code error;
    std::filesystem::rename(temporary, a_Path, error);
    return !error;
}
} // namespace kybm
