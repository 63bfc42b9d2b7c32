/*
 * Draws one bitmap over the top-left part of another, row by row. BlendDIB refuses pixel depths it
 * can't handle, picks a single row routine from the source's depth and the transparency settings,
 * and runs it once per source row. The routines share a RowJob: its two pointers move down a row
 * after each call, while width, key and factor stay fixed. Because the choice is made before the
 * loop, no routine has to ask about format or mode again for each pixel.
 */
#include "DIBUtils.h"

#include <cstring>

namespace
{
// The blue, green and red bytes that mark a transparent source pixel.
struct Key
{
    uint8_t Blue;
    uint8_t Green;
    uint8_t Red;

    bool Matches(const uint8_t* a_Pixel) const
    {
        return a_Pixel[0] == Blue && a_Pixel[1] == Green && a_Pixel[2] == Red;
    }
};

// The source's transparent colour as bytes: a fixed colour is red, green, blue from
// the low byte up; the automatic one is the bottom-left pixel as it is stored.
Key KeyOf(const vcl::TDIB& a_Source)
{
    if (a_Source.TransparentMode() == vcl::TTransparentMode::tmFixed)
    {
        // 0x00FF8040 gives blue 0xFF, green 0x80 and red 0x40; the casts drop the higher bits left
        // by the shifts.
        const auto colour = static_cast<uint32_t>(a_Source.TransparentColor());
        return {static_cast<uint8_t>(colour >> 16), static_cast<uint8_t>(colour >> 8),
                static_cast<uint8_t>(colour)};
    }
    // The last scan line is the bottom row, so the source needs at least one row and one pixel
    // here.
    const uint8_t* pixel = a_Source.ScanLine(a_Source.Height() - 1);
    return {pixel[0], pixel[1], pixel[2]};
}

// d + floor((s - d) * m / 256), kept in a byte.
inline uint8_t Mix(uint8_t a_Source, uint8_t a_Destination, int a_Weight)
{
    // With source 200, destination 100 and weight 128 the step is 12800 >> 8 = 50, giving 150. A
    // weight of 255 takes white over black to 254, not 255.
    return static_cast<uint8_t>(a_Destination + ((a_Source - a_Destination) * a_Weight >> 8));
}

struct RowJob
{
    uint8_t* Destination;
    const uint8_t* Source;
    int Width;
    Key TransparentKey;
    int Factor;
};

void Copy32(const RowJob& a_Job)
{
    std::memcpy(a_Job.Destination, a_Job.Source, static_cast<size_t>(a_Job.Width) * 4);
}

// The key compares colour bytes only, so a pixel's alpha doesn't matter; a matching pixel leaves
// the destination as it was.
void Copy32Keyed(const RowJob& a_Job)
{
    for (int x = 0; x < a_Job.Width; ++x)
    {
        if (!a_Job.TransparentKey.Matches(a_Job.Source + x * 4))
            std::memcpy(a_Job.Destination + x * 4, a_Job.Source + x * 4, 4);
    }
}

// Keyed is a template parameter, so the unkeyed version carries no test per pixel. The source
// advances 3 bytes a pixel and the destination 4.
template <bool Keyed> void Copy24(const RowJob& a_Job)
{
    for (int x = 0; x < a_Job.Width; ++x)
    {
        const uint8_t* s = a_Job.Source + x * 3;
        if (Keyed && a_Job.TransparentKey.Matches(s))
            continue;
        uint8_t* d = a_Job.Destination + x * 4;
        d[0] = s[0];
        d[1] = s[1];
        d[2] = s[2];
        // The source has no alpha byte, so the copied pixel is made opaque.
        d[3] = 255;
    }
}

// Factor isn't read here, which is why this routine is chosen for 255 alone. The destination's own
// alpha byte is left untouched.
void BlendAlpha(const RowJob& a_Job)
{
    for (int x = 0; x < a_Job.Width; ++x)
    {
        const uint8_t* s = a_Job.Source + x * 4;
        uint8_t* d = a_Job.Destination + x * 4;
        for (int c = 0; c < 3; ++c)
            d[c] = Mix(s[c], d[c], s[3]);
    }
}

void BlendAlphaFactor(const RowJob& a_Job)
{
    for (int x = 0; x < a_Job.Width; ++x)
    {
        const uint8_t* s = a_Job.Source + x * 4;
        uint8_t* d = a_Job.Destination + x * 4;
        // Alpha 128 with factor 128 gives weight 64; source 200 over destination 100 then becomes
        // (12800 + 19200) >> 8 = 125.
        const int weight = (s[3] * a_Job.Factor) >> 8;
        for (int c = 0; c < 3; ++c)
            d[c] = static_cast<uint8_t>((weight * s[c] + (256 - weight) * d[c]) >> 8);
    }
}

template <bool Keyed> void Blend24(const RowJob& a_Job)
{
    for (int x = 0; x < a_Job.Width; ++x)
    {
        const uint8_t* s = a_Job.Source + x * 3;
        if (Keyed && a_Job.TransparentKey.Matches(s))
            continue;
        uint8_t* d = a_Job.Destination + x * 4;
        for (int c = 0; c < 3; ++c)
            d[c] = Mix(s[c], d[c], a_Job.Factor);
    }
}

using RowRoutine = void (*)(const RowJob&);

// A translucent 32-bit source ignores the transparent colour, since its alpha already says what
// shows through.
RowRoutine ChooseRoutine(const vcl::TDIB& a_Source, bool a_Translucent, uint8_t a_Factor)
{
    const bool keyed = a_Source.Transparent();
    if (a_Source.BitCount() == 32)
    {
        if (a_Translucent)
            return a_Factor == 255 ? BlendAlpha : BlendAlphaFactor;
        return keyed ? Copy32Keyed : Copy32;
    }
    if (a_Translucent)
        return keyed ? Blend24<true> : Blend24<false>;
    return keyed ? Copy24<true> : Copy24<false>;
}
} // namespace

bool BlendDIB(vcl::TDIB& a_Destination, const vcl::TDIB& a_Source, bool a_Translucent, uint8_t a_Factor)
{
    VCL_ASSERT(a_Destination.Width() >= a_Source.Width() && a_Destination.Height() >= a_Source.Height(),
               "Assertion failure");
    if (a_Source.BitCount() < 24 || a_Destination.BitCount() < 32)
        return false;
    // This has to come before KeyOf, which reads a pixel of the bottom row.
    if (a_Source.Empty())
        return true;
    const RowRoutine routine = ChooseRoutine(a_Source, a_Translucent, a_Factor);
    RowJob job{a_Destination.TopPBits(), a_Source.TopPBits(), a_Source.Width(), KeyOf(a_Source), a_Factor};
    for (int y = 0; y < a_Source.Height(); ++y)
    {
        routine(job);
        // Each pointer moves by its own bitmap's step, as the two may differ in width and pixel
        // size.
        job.Destination += a_Destination.NextLine();
        job.Source += a_Source.NextLine();
    }
    return true;
}
