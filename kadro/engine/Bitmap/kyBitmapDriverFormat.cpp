/*
 * Picks the driver pixel format that suits a bitmap best. The driver's formats are collected into
 * a fixed array through a callback, each one gets a score against the wish, and the highest score
 * wins. The score adds weights for matching flags, similar channels, alpha and colour key, with
 * the large weights set so that alpha needs outrank an exact match of flags. Choosing from an
 * array is separate from asking the driver, so it works on any list of records.
 */
#include "Bitmap/kyBitmapDriverFormat.h"

#include "Bitmap/kyBitmapError.h"
#include "Engine/kyPixelFormat.h"

#include <bit>

namespace
{
constexpr uint32_t MODULE_LowFlags = 0xFFFF;

// A channel mask moved so that its top bit is bit 7.
uint32_t AlignedTo8Bits(uint32_t a_Mask)
{
    // Zero has no top bit and would give a shift based on -1. Otherwise the mask 0x7C00 has top
    // bit 14 and becomes 0xF8, as does 0x1F with top bit 4, so position no longer matters, only
    // width.
    if (a_Mask == 0)
        return 0;
    const int top = 31 - std::countl_zero(a_Mask);
    return top >= 7 ? (a_Mask >> (top - 7)) & 0xFF : (a_Mask << (7 - top)) & 0xFF;
}

bool HasColorChannels(const kyPixelFormatInfo& a_Info)
{
    return (a_Info.RedMask | a_Info.GreenMask | a_Info.BlueMask) != 0;
}

int ChannelScore(uint32_t a_Wanted, uint32_t a_Offered)
{
    // One point is lost per differing bit: five bits against six are 0xF8 and 0xFC, which gives 7.
    return 8 - std::popcount(AlignedTo8Bits(a_Wanted) ^ AlignedTo8Bits(a_Offered));
}

int FormatScore(int a_Wanted, int a_Offered)
{
    // Far above the channel comparison, which reaches 24 for the colours and 32 for alpha, 56 at
    // most.
    if (a_Offered == a_Wanted)
        return 0x10000;
    const kyPixelFormatInfo* wanted = kyPixelFormat_GetInfo(a_Wanted);
    const kyPixelFormatInfo* offered = kyPixelFormat_GetInfo(a_Offered);
    if (!wanted || !offered || !HasColorChannels(*wanted) || !HasColorChannels(*offered))
        return 16;
    return ChannelScore(wanted->RedMask, offered->RedMask) +
           ChannelScore(wanted->GreenMask, offered->GreenMask) +
           ChannelScore(wanted->BlueMask, offered->BlueMask) +
           4 * ChannelScore(wanted->AlphaMask, offered->AlphaMask);
}

// The palette format a palettised record would use: the first palette record, or a
// later one with alpha levels.
int PaletteFormatOf(const kyDriver_PixelFormat* a_Records, int a_Count)
{
    int format = KY_PIXELFORMAT_INVALID;
    for (int i = 0; i < a_Count; ++i)
    {
        if (!(a_Records[i].Flags & KY_DRIVER_PF_PALETTE))
            continue;
        if (format == KY_PIXELFORMAT_INVALID || kyPixelFormat_HasAlphaLevels(a_Records[i].PixelFormat))
            format = a_Records[i].PixelFormat;
    }
    return format;
}

int64_t Score(const kyDriver_PixelFormat& a_Record, const kyBitmap_DriverFormatWish& a_Wish, uint32_t a_Flags,
              bool a_ColorKey, int a_PaletteFormat)
{
    const uint32_t low = a_Record.Flags & MODULE_LowFlags;
    int64_t score;
    // Equal low flags get a high fixed score. A record offering more than was asked loses 64 for
    // each extra flag, so one extra gives 31 * 64 = 1984. A record lacking a wanted flag scores 0,
    // which means unusable.
    if (low == (a_Flags & MODULE_LowFlags))
        score = 0x800000;
    else if ((a_Record.Flags & a_Flags) == a_Flags)
        score = int64_t{32 - std::popcount((a_Record.Flags ^ a_Flags) & MODULE_LowFlags)} * 64;
    else
        return 0;
    const int format = a_Record.PixelFormat;
    if (!kyPixelFormat_IsValid(format))
        return 0;
    score += FormatScore(a_Wish.Format, format);
    // A palettised format counts as having alpha when the palette format that would go with it
    // does.
    const bool goodAlpha = kyPixelFormat_HasAlphaLevels(format) ||
                           (kyPixelFormat_IsPaletted(format) && kyPixelFormat_IsValid(a_PaletteFormat) &&
                            kyPixelFormat_HasAlphaLevels(a_PaletteFormat));
    // Real alpha levels outweigh equal flags. A single alpha bit or a colour key is a weaker
    // substitute, and without an alpha wish formats lacking alpha levels get a small advantage.
    if (a_Wish.Alpha)
    {
        if (goodAlpha)
            score += 0x1000000;
        else if (kyPixelFormat_GetAlphaMask(format) != 0 || (a_Record.Flags & KY_DRIVER_PF_COLORKEY))
            score += 0x80000;
    }
    else if (!goodAlpha)
        score += 0x400;
    // The largest weight: a format that takes a separate alpha texture beats the others when the
    // bitmap has an alpha bitmap.
    if ((a_Record.Flags & KY_DRIVER_PF_NEEDS_ALPHA_HANDLE) && a_Wish.SeparateAlpha)
        score += 0x2000000;
    if (a_ColorKey)
    {
        if (format == KY_PIXELFORMAT_16BIT_1555_ARGB)
            score += 0x800000;
        else if (goodAlpha)
            score += 0x40000;
    }
    // Counts in both directions, so a record with a colour key flag loses these points when no key
    // is wanted.
    if (((a_Record.Flags & KY_DRIVER_PF_COLORKEY) != 0) == a_ColorKey)
        score += 0x20000;
    return score;
}

struct Collected
{
    kyDriver_PixelFormat Records[KY_BITMAP_MAX_DRIVER_FORMATS];
    int Count = 0;
};

kyDriver_Bool Collect(const kyDriver_PixelFormat* a_Format, void* a_Context)
{
    auto* collected = static_cast<Collected*>(a_Context);
    // Formats beyond the capacity of the array are not stored.
    if (collected->Count >= KY_BITMAP_MAX_DRIVER_FORMATS)
        return 0;
    collected->Records[collected->Count++] = *a_Format;
    return 1;
}
} // namespace

int kyBitmap_ChooseDriverFormatFrom(const kyDriver_PixelFormat* a_Records, int a_Count,
                                    const kyBitmap_DriverFormatWish& a_Wish)
{
    uint32_t flags = a_Wish.Flags;
    // An alpha map or palette request replaces the other flags, so records are not required to
    // offer those as well.
    if (flags & KY_DRIVER_PF_ALPHAMAP)
        flags = KY_DRIVER_PF_ALPHAMAP;
    else if (flags & KY_DRIVER_PF_PALETTE)
        flags = KY_DRIVER_PF_PALETTE;
    // Alpha takes precedence, and a colour key is scored only for bitmaps without it.
    const bool colorKey = a_Wish.ColorKey && !a_Wish.Alpha;
    const int paletteFormat = PaletteFormatOf(a_Records, a_Count);
    int best = -1;
    int64_t bestScore = 0;
    for (int i = 0; i < a_Count; ++i)
    {
        const int64_t score = Score(a_Records[i], a_Wish, flags, colorKey, paletteFormat);
        // The strict comparison with a start of 0 rules out unusable records and keeps the earlier
        // of two equal ones. If nothing scores, -1 is returned.
        if (score > bestScore)
            best = i, bestScore = score;
    }
    return best;
}

bool kyBitmap_ChooseDriverFormat(kyDriverTable* a_Driver, const kyBitmap_DriverFormatWish& a_Wish,
                                 kyDriver_PixelFormat* a_Chosen)
{
    Collected collected;
    if (!a_Driver->EnumPixelFormats || !a_Driver->EnumPixelFormats(Collect, &collected) ||
        collected.Count < 1)
    {
        KY_BITMAP_ERROR(KY_SOURCE_BITMAP, "kyBitmap: the driver reports no pixel format");
        return false;
    }
    const int best = kyBitmap_ChooseDriverFormatFrom(collected.Records, collected.Count, a_Wish);
    if (best < 0)
    {
        KY_BITMAP_ERROR(KY_SOURCE_BITMAP, "kyBitmap: no driver pixel format fits");
        return false;
    }
    *a_Chosen = collected.Records[best];
    return true;
}
