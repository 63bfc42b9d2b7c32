// Refinement of a palette against its pixels: k-means passes over ever denser
// samples, keeping the best palette seen.
#include "Bitmap/kyPaletteCreate.h"
#include "Engine/kyPixelFormat.h"

#include <cstdint>
#include <cstring>
#include <iterator>
#include <memory>

namespace
{
// Distance in pixels between samples, one value per pass; the last is repeated once reached. 640 x
// 480 pixels give 305 samples at 1009 and 307200 at 1.
constexpr int MODULE_Strides[] = {1009, 757, 499, 401, 307, 239, 197, 157, 131,
                                  103,  67,  41,  29,  17,  13,  7,   4,   1};
constexpr int MODULE_NoLimit = 268435455;
constexpr int MODULE_Entries = 256;

struct PassResult
{
    int64_t Samples = 0;
    int64_t Error = 0;
    int64_t Sum[MODULE_Entries][4] = {}; // r, g, b, count
};

void RunPass(const kyBitmap_Info& a_Info, const kyPixelFormatInfo& a_Format, const uint8_t* a_Pixels,
             const uint8_t* a_Palette, int a_Count, int a_Stride, PassResult& a_Result)
{
    kyPalInfo* lookup = kyPalInfo_Create(a_Palette, MODULE_Entries);
    // Samples stays 0, which makes palOptimize stop with the palette as it stands.
    if (!lookup)
        return;
    const int64_t total = static_cast<int64_t>(a_Info.Stride) * a_Info.Height;
    for (int64_t p = 0; p < total; p += a_Stride)
    {
        const uint8_t* cursor = a_Pixels + p * a_Format.BytesPerPixel;
        int r, g, b, a;
        a_Format.ReadColor(&cursor, &r, &g, &b, &a);
        int index = kyPalInfo_Lookup(r, g, b, lookup);
        // Entries from a_Count up are padding, so their pixels count for the last real one: with
        // 200 entries, a hit on 255 goes to 199.
        if (index > a_Count - 1)
            index = a_Count - 1;
        int64_t* sum = a_Result.Sum[index];
        sum[0] += r, sum[1] += g, sum[2] += b, sum[3] += 1;
        const uint8_t* entry = a_Palette + index * 3;
        const int dr = r - entry[0], dg = g - entry[1], db = b - entry[2];
        a_Result.Error += dr * dr + dg * dg + db * db;
        ++a_Result.Samples;
    }
    kyPalInfo_Destroy(lookup);
}

// Half of the way to the mean, rounded away from zero.
void MoveTowardsMeans(uint8_t* a_Palette, const PassResult& a_Pass)
{
    for (int i = 0; i < MODULE_Entries; ++i)
    {
        const int64_t* sum = a_Pass.Sum[i];
        // An entry that no sample chose keeps its colour, and the division below has no zero
        // divisor.
        if (sum[3] == 0)
            continue;
        for (int c = 0; c < 3; ++c)
        {
            const int old = a_Palette[i * 3 + c];
            const int delta = static_cast<int>(sum[c] / sum[3]) - old;
            // Rounding this way lets a difference of 1 still close. From 100 towards 105 the step
            // is 3, towards 95 it is -3.
            const int step = delta >= 0 ? (delta + 1) / 2 : -((-delta + 1) / 2);
            const int moved = old + step;
            a_Palette[i * 3 + c] = static_cast<uint8_t>(moved < 0 ? 0 : (moved > 255 ? 255 : moved));
        }
    }
}
} // namespace

void palOptimize(const kyBitmap_Info* a_Info, const void* a_Pixels, uint8_t* a_Palette, int a_Count,
                 int a_MaxSamples)
{
    const kyPixelFormatInfo* format = kyPixelFormat_GetInfo(a_Info->Format);
    if (!format || !format->ReadColor || a_Count < 1 || a_Count > MODULE_Entries)
        return;
    // RunPass builds its lookup from 256 entries, so the unused tail repeats the last real colour;
    // a_Palette must have room for all 768 bytes.
    for (int i = a_Count; i < MODULE_Entries; ++i)
        std::memcpy(a_Palette + i * 3, a_Palette + (a_Count - 1) * 3, 3);
    const int64_t maxSamples = a_MaxSamples ? a_MaxSamples : MODULE_NoLimit;
    const auto* pixels = static_cast<const uint8_t*>(a_Pixels);
    uint8_t saved[MODULE_Entries * 3];
    std::memcpy(saved, a_Palette, sizeof(saved));
    int64_t previousError = 0;
    int64_t allSamples = 0;
    auto pass = std::make_unique<PassResult>();
    for (size_t passIndex = 0;; ++passIndex)
    {
        const size_t last = std::size(MODULE_Strides) - 1;
        const int stride = MODULE_Strides[passIndex < last ? passIndex : last];
        const bool finalStride = stride == 1;
        *pass = PassResult{};
        RunPass(*a_Info, *format, pixels, a_Palette, a_Count, stride, *pass);
        if (pass->Samples == 0)
            return;
        // Mean squared distance in units of 1/256, which makes passes of different sizes
        // comparable: 3 over 2 samples gives 384.
        const int64_t error = pass->Error * 256 / pass->Samples;
        // The error belongs to the palette as it was before this pass moves it, so that state is
        // saved. A rise at a coarse stride saves nothing and goes on; at stride 1, anything but a
        // fall restores the saved palette and ends.
        if (passIndex == 0 || error < previousError || (!finalStride && error == previousError))
            std::memcpy(saved, a_Palette, sizeof(saved));
        else if (finalStride)
        {
            std::memcpy(a_Palette, saved, sizeof(saved));
            return;
        }
        allSamples += pass->Samples;
        if (allSamples >= maxSamples)
            return;
        MoveTowardsMeans(a_Palette, *pass);
        const int64_t change = error - previousError;
        // At stride 1 the error has fallen if control gets here, so a drop under 50, such as 1000
        // to 960, ends the loop with the palette just moved.
        if (finalStride && passIndex > 0 && change > -50 && change < 50)
            return;
        previousError = error;
    }
}
