/*
 * Corrects the colours of pixels in place by table lookup. kyGamma_BuildTables fills a forward and
 * an inverse table in one module-wide record, and kyGamma_CorrectData runs each row through one of
 * them. Forward correction of the two 16-bit formats uses larger tables indexed by the whole
 * pixel, which are derived from the forward table when first needed. The tables have to be built
 * before pixels are corrected, since they hold only zeros until then and would turn colours black.
 */
#include "Bitmap/kyGamma.h"

#include "Bitmap/kyBitmapError.h"
#include "Engine/kyPixelFormat.h"

#include <cmath>
#include <cstring>
#include <vector>

namespace
{
struct GammaTables
{
    float Gamma = 0.0f;
    int Forward[256] = {};
    int Inverse[256] = {};
    // The 16-bit tables, made on first use from the forward table.
    float Gamma565 = 0.0f;
    std::vector<uint16_t> Table565;
    float Gamma4444 = 0.0f;
    std::vector<uint16_t> Table4444;
};

GammaTables MODULE_Gamma;

// The table carries the gamma it was made for and is made again when that differs from the current
// one. The test for an empty table is also needed: after a reset both gammas are 0 and would look
// up to date.
const std::vector<uint16_t>& Table565()
{
    GammaTables& t = MODULE_Gamma;
    if (t.Gamma565 != t.Gamma || t.Table565.empty())
    {
        t.Table565.resize(65536);
        for (uint32_t p = 0; p < 65536; ++p)
        {
            // Five bits are widened to the 0 to 255 range of the forward table and cut back
            // afterwards. A red of 31 looks up entry 248; with gamma 1 that entry is 248, which
            // shifts back to 31. Green has six bits and so uses 4 and 2.
            const uint32_t r = static_cast<uint32_t>(t.Forward[(p >> 11) * 8]) >> 3;
            const uint32_t g = static_cast<uint32_t>(t.Forward[((p >> 5) & 63) * 4]) >> 2;
            const uint32_t b = static_cast<uint32_t>(t.Forward[(p & 31) * 8]) >> 3;
            t.Table565[p] = static_cast<uint16_t>((r << 11) | (g << 5) | b);
        }
        t.Gamma565 = t.Gamma;
    }
    return t.Table565;
}

const std::vector<uint16_t>& Table4444()
{
    GammaTables& t = MODULE_Gamma;
    if (t.Gamma4444 != t.Gamma || t.Table4444.empty())
    {
        t.Table4444.resize(65536);
        for (uint32_t p = 0; p < 65536; ++p)
        {
            const uint32_t r = static_cast<uint32_t>(t.Forward[((p >> 8) & 15) * 16]) >> 4;
            const uint32_t g = static_cast<uint32_t>(t.Forward[((p >> 4) & 15) * 16]) >> 4;
            const uint32_t b = static_cast<uint32_t>(t.Forward[(p & 15) * 16]) >> 4;
            // The top four bits are alpha, and gamma leaves them as they are.
            t.Table4444[p] = static_cast<uint16_t>((p & 0xF000) | (r << 8) | (g << 4) | b);
        }
        t.Gamma4444 = t.Gamma;
    }
    return t.Table4444;
}

uint32_t AvoidKey(uint32_t a_Value, const kyBitmap_Info& a_Info)
{
    return (a_Info.HasColorKey && a_Value == a_Info.ColorKey) ? a_Value ^ 1u : a_Value;
}

// One row through a 16-bit table.
void CorrectRow16(uint8_t* a_Row, int a_Width, const kyBitmap_Info& a_Info,
                  const std::vector<uint16_t>& a_Table)
{
    for (int x = 0; x < a_Width; ++x, a_Row += 2)
    {
        // The two bytes are put together by hand, low byte first, and written back the same way,
        // so neither the row's alignment nor the machine's byte order matters.
        const uint32_t pixel = a_Row[0] | (a_Row[1] << 8);
        if (a_Info.HasColorKey && pixel == a_Info.ColorKey)
            continue;
        const uint32_t corrected = AvoidKey(a_Table[pixel], a_Info);
        a_Row[0] = static_cast<uint8_t>(corrected);
        a_Row[1] = static_cast<uint8_t>(corrected >> 8);
    }
}

void CorrectRow(uint8_t* a_Row, int a_Width, const kyBitmap_Info& a_Info, const kyPixelFormatInfo& a_Format,
                const int* a_Table)
{
    const bool key = a_Info.HasColorKey != 0;
    for (int x = 0; x < a_Width; ++x)
    {
        // Three-byte pixels without a key can skip the composed value, as there is nothing to
        // compare it with.
        if (a_Format.BytesPerPixel == 3 && !key)
        {
            const uint8_t* read = a_Row;
            int r, g, b, a;
            a_Format.ReadColor(&read, &r, &g, &b, &a);
            a_Format.WriteColor(&a_Row, a_Table[r], a_Table[g], a_Table[b], a);
            continue;
        }
        // A second pointer does the reading, so that a_Row still stands at the pixel when the
        // result is written back over it.
        const uint8_t* read = a_Row;
        const uint32_t pixel = a_Format.ReadPixel(&read);
        if (key && pixel == a_Info.ColorKey)
        {
            // Nothing is written for a key pixel, so the row pointer has to be moved on by hand.
            a_Row += a_Format.BytesPerPixel;
            continue;
        }
        uint32_t corrected;
        // A one-byte pixel is treated as a single level and goes straight through the table.
        if (a_Format.BytesPerPixel == 1)
            corrected = static_cast<uint32_t>(a_Table[pixel & 0xFF]);
        else
        {
            int r, g, b, a;
            a_Format.Decompose(pixel, &r, &g, &b, &a);
            corrected = a_Format.Compose(a_Table[r], a_Table[g], a_Table[b], a);
        }
        a_Format.WritePixel(&a_Row, AvoidKey(corrected, a_Info));
    }
}
} // namespace

// a_Gamma must be above 0. Changing it makes the 16-bit tables stale, and they are rebuilt at
// their next use.
void kyGamma_BuildTables(float a_Gamma)
{
    GammaTables& t = MODULE_Gamma;
    int previous = 0;
    for (int i = 0; i < 256; ++i)
    {
        // Adding 0.4 before truncation rounds the result. With gamma 2, level 64 gives 127.75,
        // then 128.15, and is stored as 128.
        int a = static_cast<int>(std::pow(i / 255.0, 1.0 / a_Gamma) * 255.0 + 0.4);
        if (a > 255)
            a = 255;
        t.Forward[i] = a;
        // Forward results leave gaps, and each gap is filled with the input that ends it. With
        // gamma 2, input 1 gives 16, so inverse levels 0 to 16 get 1; input 2 gives 22, so 16 to
        // 22 get 2. At a shared level the later input wins.
        if (a >= previous)
        {
            for (int j = previous; j <= a; ++j)
                t.Inverse[j] = i;
            previous = a;
        }
    }
    for (int j = previous; j < 256; ++j)
        t.Inverse[j] = 255;
    // Pins black and white in both directions. The loop above may have put a higher input at
    // inverse level 0, as in the example with gamma 2, where it was left at 1.
    t.Forward[0] = t.Inverse[0] = 0;
    t.Forward[255] = t.Inverse[255] = 255;
    t.Gamma = a_Gamma;
}

float kyGamma_TableGamma()
{
    return MODULE_Gamma.Gamma;
}

const int* kyGamma_ForwardTable()
{
    return MODULE_Gamma.Forward;
}

const int* kyGamma_InverseTable()
{
    return MODULE_Gamma.Inverse;
}

// Undoing is not exact, since several levels can share one table result: with gamma 2, level 1
// becomes 16 and comes back as 2.
bool kyGamma_CorrectData(void* a_Pixels, const kyBitmap_Info* a_Info, bool a_Undo)
{
    const kyPixelFormatInfo* format = kyPixelFormat_GetInfo(a_Info->Format);
    // Compose is demanded only for pixels wider than one byte, because one-byte pixels are
    // corrected without it.
    if (!format || format->BytesPerPixel == 0 || !format->ReadPixel ||
        (format->BytesPerPixel > 1 && !format->Compose))
    {
        KY_BITMAP_ERROR(KY_SOURCE_GAMMA, "kyGamma_CorrectData: format without pixels");
        return false;
    }
    const int* table = a_Undo ? MODULE_Gamma.Inverse : MODULE_Gamma.Forward;
    const std::vector<uint16_t>* table16 = nullptr;
    // The 16-bit tables exist for the forward direction alone; undoing goes through the slower row
    // loop, channel by channel.
    if (!a_Undo && a_Info->Format == KY_PIXELFORMAT_16BIT_565_RGB)
        table16 = &Table565();
    else if (!a_Undo && a_Info->Format == KY_PIXELFORMAT_16BIT_4444_ARGB)
        table16 = &Table4444();
    auto* row = static_cast<uint8_t*>(a_Pixels);
    const size_t rowBytes = static_cast<size_t>(a_Info->Stride) * format->BytesPerPixel;
    for (int y = 0; y < a_Info->Height; ++y, row += rowBytes)
    {
        if (table16)
            CorrectRow16(row, a_Info->Width, *a_Info, *table16);
        else
            CorrectRow(row, a_Info->Width, *a_Info, *format, table);
    }
    return true;
}

void kyGamma_Reset()
{
    MODULE_Gamma = GammaTables{};
}
