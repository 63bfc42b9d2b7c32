// The pixel loops of blits between colour formats and from palette indices to colour.
#include "Bitmap/kyBitmapError.h"
#include "Bitmap/kyBlitJob.h"
#include "Bitmap/kyPalette.h"
#include "Bitmap/kyPaletteRecord.h"

#include <cstring>

namespace
{
// What one source pixel becomes in a conversion between colour formats.
uint32_t ConvertPixel(const kyBlitSide& a_Source, const kyBlitSide& a_Target, uint32_t a_Pixel,
                      bool a_AlphaToKey)
{
    // The key is compared with the raw pixel, before decomposing. When alpha is being turned into
    // a key this test is skipped, and the source's alpha alone decides.
    if (!a_AlphaToKey && a_Source.HasKey() && a_Pixel == a_Source.Key())
        return a_Target.KeyOrClear();
    int r, g, b, a;
    a_Source.Format->Decompose(a_Pixel, &r, &g, &b, &a);
    // Alpha 79 becomes the key and alpha 80 stays visible, the same limit as for palette indices
    // with an alpha map.
    if (a_AlphaToKey && a < 80)
        return a_Target.Key();
    // A visible colour that happens to compose to the key would vanish, so it is moved off it by
    // one bit.
    return a_Target.AvoidKey(a_Target.Format->Compose(r, g, b, a));
}

// The conversions of one blit by source value, in a small direct-mapped table: a picture
// of few colours (a palettised one widened, a flat area) converts each colour once.
class ConversionMemo
{
public:
    // The sides are held by reference, so the memo must not outlive the job it was made for.
    ConversionMemo(const kyBlitSide& a_Source, const kyBlitSide& a_Target, bool a_AlphaToKey)
        : m_Source(a_Source), m_Target(a_Target), m_AlphaToKey(a_AlphaToKey)
    {
    }

    uint32_t Convert(uint32_t a_Pixel)
    {
        // The multiplication wraps at 32 bits and its top 8 bits pick one of 256 slots, so
        // neighbouring pixel values land far apart: 0 goes to slot 0 and 1 to slot 158.
        const uint32_t slot = (a_Pixel * 2654435761u) >> (32 - SLOT_BITS);
        // Two colours that share a slot simply replace each other, which costs a new conversion
        // but gives no wrong result, because the full source value is compared. m_Used is needed
        // since m_From starts uninitialised.
        if (!m_Used[slot] || m_From[slot] != a_Pixel)
        {
            m_From[slot] = a_Pixel;
            m_To[slot] = ConvertPixel(m_Source, m_Target, a_Pixel, m_AlphaToKey);
            m_Used[slot] = true;
        }
        return m_To[slot];
    }

private:
    static constexpr int SLOT_BITS = 8;
    const kyBlitSide& m_Source;
    const kyBlitSide& m_Target;
    const bool m_AlphaToKey;
    bool m_Used[1 << SLOT_BITS] = {};
    uint32_t m_From[1 << SLOT_BITS];
    uint32_t m_To[1 << SLOT_BITS];
};
} // namespace

bool kyBlit_Copy(const kyBlitJob& a_Job)
{
    const kyBlitSide& source = a_Job.Source;
    const kyBlitSide& target = a_Job.Target;
    const size_t bytes = static_cast<size_t>(a_Job.Width) * source.Format->BytesPerPixel;
    // Rows can be copied whole when no pixel could change its meaning: the target has no key, or
    // both sides have the same one.
    if (!target.HasKey() || (source.HasKey() && source.Key() == target.Key()))
    {
        for (int y = 0; y < a_Job.Height; ++y)
            std::memmove(target.Row(y), source.Row(y), bytes);
        return true;
    }
    // With two different keys the two values trade places. For source key 0 and target key 5, a 0
    // becomes 5 and a 5 becomes 0, so no visible pixel turns transparent. Without a source key
    // there is nothing to trade with, and a 5 becomes 4.
    const bool swapKeys = source.HasKey();
    for (int y = 0; y < a_Job.Height; ++y)
    {
        const uint8_t* read = source.Row(y);
        uint8_t* write = target.Row(y);
        for (int x = 0; x < a_Job.Width; ++x)
        {
            uint32_t pixel = source.Format->ReadPixel(&read);
            if (swapKeys && pixel == source.Key())
                pixel = target.Key();
            else if (pixel == target.Key())
                pixel = swapKeys ? source.Key() : pixel ^ 1u;
            target.Format->WritePixel(&write, pixel);
        }
    }
    return true;
}

bool kyBlit_Convert(const kyBlitJob& a_Job)
{
    const kyBlitSide& source = a_Job.Source;
    const kyBlitSide& target = a_Job.Target;
    // The key takes over the job of alpha only where the target has no alpha channel of its own.
    const bool alphaToKey = source.HasAlpha() && !target.HasAlpha() && target.HasKey();
    // With no key on either side, colours go straight from reader to writer and the memo is not
    // used.
    const bool plain = !alphaToKey && !source.HasKey() && !target.HasKey();
    ConversionMemo memo(source, target, alphaToKey);
    for (int y = 0; y < a_Job.Height; ++y)
    {
        const uint8_t* read = source.Row(y);
        uint8_t* write = target.Row(y);
        if (plain)
        {
            for (int x = 0; x < a_Job.Width; ++x)
            {
                int r, g, b, a;
                source.Format->ReadColor(&read, &r, &g, &b, &a);
                target.Format->WriteColor(&write, r, g, b, a);
            }
            continue;
        }
        for (int x = 0; x < a_Job.Width; ++x)
            target.Format->WritePixel(&write, memo.Convert(source.Format->ReadPixel(&read)));
    }
    return true;
}

// Converts the palette once into 256 entries of the target's format, keys included, so that the
// pixel loop is a plain table copy.
bool kyBlit_PaletteToColor(const kyBlitJob& a_Job)
{
    const kyBlitSide& source = a_Job.Source;
    const kyBlitSide& target = a_Job.Target;
    if (source.Info->Format != KY_PIXELFORMAT_8BIT_PAL)
    {
        KY_BITMAP_ERROR(KY_SOURCE_BLIT, "BlitPaletteToColor: source is not 8bit pal");
        return false;
    }
    // The full 256 entries are made whatever the source palette's size, because a pixel byte can
    // hold any index. The table has no colour key, so kyPalette_Copy converts the colours without
    // moving any of them.
    kyPalette* entries = kyPalette_Create(target.Info->Format, 256);
    if (!entries || !kyPalette_Copy(source.Palette, entries))
    {
        kyPalette_Destroy(&entries);
        return false;
    }
    const int sourceSize = kyPalette_GetSize(source.Palette);
    // A key of 256 or more matches no byte index and is ignored.
    const bool sourceKey = source.HasKey() && source.Key() < 256;
    const auto keyIndex = static_cast<int>(source.Key());
    if (sourceKey)
        kyPalette_WriteEntryRaw(entries, keyIndex, target.Format->Compose(0, 0, 0, 0));
    // The order counts. Visible entries that equal the target's key are moved off it first, and
    // only then is the key written to the transparent entries; the other way round, the loop would
    // flip those as well.
    if (target.HasKey())
    {
        for (int i = 0; i < 256; ++i)
        {
            uint32_t value = 0;
            kyPalette_GetEntry(entries, i, &value);
            if (value == target.Key())
                kyPalette_WriteEntryRaw(entries, i, value ^ 1u);
        }
        if (sourceKey)
            kyPalette_WriteEntryRaw(entries, keyIndex, target.Key());
        // The target cannot hold the palette's alpha, so entries with alpha below 80 become the
        // key. The loop stops at the source palette's own size, beyond which kyPalette_GetEntry
        // fails.
        if (kyPixelFormat_GetAlphaMask(kyPalette_GetFormat(source.Palette)) != 0 && !target.HasAlpha())
        {
            for (int i = 0; i < sourceSize; ++i)
            {
                uint32_t value = 0;
                int r, g, b, a;
                kyPalette_GetEntry(source.Palette, i, &value);
                kyPixelFormat_DecomposePixel(kyPalette_GetFormat(source.Palette), value, &r, &g, &b, &a);
                if ((sourceKey && i == keyIndex) || a < 80)
                    kyPalette_WriteEntryRaw(entries, i, target.Key());
            }
        }
    }
    const size_t bytes = target.Format->BytesPerPixel;
    for (int y = 0; y < a_Job.Height; ++y)
    {
        const uint8_t* read = source.Row(y);
        uint8_t* write = target.Row(y);
        // Whole entries are copied by size, so one loop serves targets of any pixel width, and the
        // target row needs no alignment.
        for (int x = 0; x < a_Job.Width; ++x, write += bytes)
            std::memcpy(write, entries->Data + read[x] * bytes, bytes);
    }
    kyPalette_Destroy(&entries);
    return true;
}
