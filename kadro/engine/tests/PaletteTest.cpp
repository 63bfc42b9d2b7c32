// Palettes: entries, colour-key rules, locks and conversions.
#include "Bitmap/kyPalette.h"
#include "Engine/kyErrorLog.h"
#include "Engine/kyPixelFormat.h"

#include <gtest/gtest.h>

namespace
{
class Palette : public testing::Test
{
protected:
    void SetUp() override { kyErrorLog_Reset(); }
};

// Starts from 0xDEAD, which no test expects, so a failed read can't pass for a right entry.
uint32_t EntryOf(kyPalette* a_Palette, int a_Index)
{
    uint32_t value = 0xDEAD;
    EXPECT_TRUE(kyPalette_GetEntry(a_Palette, a_Index, &value));
    return value;
}

// Paletted and wavelet formats can't describe an entry's colour, and a size of 0 is refused too. A
// palette reports itself as an image one row high, with its stride in entries: 16, not 64 bytes.
TEST_F(Palette, CreateRefusesFormatsWithoutColour)
{
    EXPECT_EQ(kyPalette_Create(KY_PIXELFORMAT_8BIT_PAL, 16), nullptr);
    EXPECT_EQ(kyPalette_Create(KY_PIXELFORMAT_WAVELET, 16), nullptr);
    EXPECT_EQ(kyPalette_Create(KY_PIXELFORMAT_32BIT_XRGB, 0), nullptr);
    kyPalette* palette = kyPalette_Create(KY_PIXELFORMAT_32BIT_XRGB, 16);
    ASSERT_NE(palette, nullptr);
    kyBitmap_Info info{};
    ASSERT_TRUE(kyPalette_GetInfo(palette, &info));
    EXPECT_EQ(info.Width, 16);
    EXPECT_EQ(info.Stride, 16);
    EXPECT_EQ(info.Height, 1);
    EXPECT_EQ(info.Format, KY_PIXELFORMAT_32BIT_XRGB);
    EXPECT_TRUE(kyPalette_Destroy(&palette));
    EXPECT_EQ(palette, nullptr);
}

// Writing through the lock bypasses the checks of SetEntry, so UnLock restores the rule that only
// the key entry holds the key value. Entry 5 becomes 0, entries 7 and 9 are moved from 0 to 1, and
// entry 6 keeps 0x106.
TEST_F(Palette, UnlockLeavesOneEntryHoldingTheKey)
{
    kyPalette* palette = kyPalette_Create(KY_PIXELFORMAT_32BIT_XRGB, 16);
    for (int i = 0; i < 16; ++i)
        kyPalette_SetEntry(palette, i, 0x100 + i);
    ASSERT_TRUE(kyPalette_SetColorKey(palette, true, 0, 5));
    void* entries = nullptr;
    int format = 0, size = 0;
    ASSERT_TRUE(kyPalette_Lock(palette, &entries, &format, &size));
    EXPECT_EQ(format, KY_PIXELFORMAT_32BIT_XRGB);
    EXPECT_EQ(size, 16);
    auto* values = static_cast<uint32_t*>(entries);
    values[7] = values[9] = 0;
    EXPECT_FALSE(kyPalette_Lock(palette, &entries, &format, &size));
    // A locked palette is not destroyed and the handle is left as it was, so the pointer from Lock
    // stays usable until UnLock.
    EXPECT_FALSE(kyPalette_Destroy(&palette)) << "locked";
    ASSERT_NE(palette, nullptr);
    ASSERT_TRUE(kyPalette_UnLock(palette));
    EXPECT_FALSE(kyPalette_UnLock(palette));
    EXPECT_EQ(EntryOf(palette, 5), 0u);
    EXPECT_EQ(EntryOf(palette, 7), 1u);
    EXPECT_EQ(EntryOf(palette, 9), 1u);
    EXPECT_EQ(EntryOf(palette, 6), 0x106u);
    kyPalette_Destroy(&palette);
}

TEST_F(Palette, EntriesAndTheirKeyRules)
{
    kyPalette* palette = kyPalette_Create(KY_PIXELFORMAT_32BIT_XRGB, 4);
    // Valid indices run from 0 to 3, so 4 is the first one refused.
    EXPECT_FALSE(kyPalette_SetEntry(palette, 4, 1));
    uint32_t value = 0;
    EXPECT_FALSE(kyPalette_GetEntry(palette, 4, &value));
    ASSERT_TRUE(kyPalette_SetColorKey(palette, true, 0x00FF00FF, 0));

    EXPECT_TRUE(kyPalette_SetEntry(palette, 0, 0x123456)) << "the key entry stays";
    // Reads 0, neither the new 0x123456 nor the key 0x00FF00FF. SetEntry reports success but
    // leaves the key entry alone, and choosing the key didn't write it there either.
    EXPECT_EQ(EntryOf(palette, 0), 0u);
    EXPECT_TRUE(kyPalette_SetEntryColor(palette, 1, 10, 20, 30, 79));
    EXPECT_EQ(EntryOf(palette, 1), 0x00FF00FFu) << "alpha below 80 is transparent";
    EXPECT_TRUE(kyPalette_SetEntryColor(palette, 1, 10, 20, 30, 80));
    EXPECT_EQ(EntryOf(palette, 1), 0x000A141Eu);
    EXPECT_TRUE(kyPalette_SetEntryColor(palette, 2, 255, 0, 255, 255));
    // Moving off the key flips the lowest bit, here FF to FE in blue, which keeps the colour
    // nearly the same.
    EXPECT_EQ(EntryOf(palette, 2), 0x00FF00FEu) << "an opaque colour equal to the key is moved off it";

    kyPalette* unkeyed = kyPalette_Create(KY_PIXELFORMAT_32BIT_XRGB, 4);
    // Without a key there is no way to mark transparency, so alpha 0 is dropped and the colour
    // stored as it is.
    EXPECT_TRUE(kyPalette_SetEntryColor(unkeyed, 3, 1, 2, 3, 0));
    EXPECT_EQ(EntryOf(unkeyed, 3), 0x00010203u);
    kyPalette_Destroy(&unkeyed);
    kyPalette_Destroy(&palette);
}

TEST_F(Palette, ReferencesAndCopies)
{
    kyPalette* palette = kyPalette_Create(KY_PIXELFORMAT_24BIT_RGB, 256);
    kyPalette_SetEntry(palette, 200, 0xFF8000);
    ASSERT_TRUE(kyPalette_CreateRef(palette));
    kyPalette* second = palette;
    // Drops the extra reference only; the palette stays usable through the first handle.
    EXPECT_TRUE(kyPalette_Destroy(&second));
    EXPECT_EQ(EntryOf(palette, 200), 0xFF8000u) << "still alive";

    kyPalette* copy = kyPalette_CreateCopy(palette);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(EntryOf(copy, 200), 0xFF8000u);

    kyPalette* small = kyPalette_Create(KY_PIXELFORMAT_16BIT_565_RGB, 16);
    // Copy requires equal sizes: 256 entries don't go into 16. A different format is fine and gets
    // converted.
    EXPECT_FALSE(kyPalette_Copy(palette, small));
    kyPalette* wide = kyPalette_Create(KY_PIXELFORMAT_16BIT_565_RGB, 256);
    EXPECT_TRUE(kyPalette_Copy(palette, wide));
    // 0xFF8000 in 565: red 255 >> 3 is 31, or 0xF800, and green 128 >> 2 is 32, or 0x0400,
    // together 0xFC00.
    EXPECT_EQ(EntryOf(wide, 200), 0xFC00u);
    for (kyPalette** p : {&palette, &copy, &small, &wide})
        kyPalette_Destroy(p);
}

TEST_F(Palette, ConversionsFollowTheKeys)
{
    // Source: alpha entries, key entry 1; target: no alpha, key 0x0001 at entry 3.
    kyPalette* source = kyPalette_Create(KY_PIXELFORMAT_32BIT_ARGB, 5);
    kyPalette_SetEntry(source, 0, 0xFF000000); // opaque black: the target's key value, so moved
    kyPalette_SetEntry(source, 1, 0xFF112233); // the source key entry
    kyPalette_SetEntry(source, 2, 0x40FFFFFF); // alpha below 128
    kyPalette_SetEntry(source, 4, 0xFF0000F8); // plain
    // Set after the entries on purpose: with the key already on entry 1, SetEntry would have left
    // that entry unchanged.
    kyPalette_SetColorKey(source, true, 0xFF112233, 1);
    kyPalette* target = kyPalette_Create(KY_PIXELFORMAT_16BIT_565_RGB, 5);
    kyPalette_SetColorKey(target, true, 0x0000, 3);
    ASSERT_TRUE(kyPalette_Copy(source, target));
    // Opaque black narrows to 0x0000, the target's key, and moves to 0x0001. Entry 1 is the source
    // key and entry 2 is too transparent, so both become the target key. Entry 3 holds the target
    // key whatever the source has there. In entry 4, blue 0xF8 >> 3 gives 0x1F.
    EXPECT_EQ(EntryOf(target, 0), 0x0001u);
    EXPECT_EQ(EntryOf(target, 1), 0x0000u);
    EXPECT_EQ(EntryOf(target, 2), 0x0000u);
    EXPECT_EQ(EntryOf(target, 3), 0x0000u);
    EXPECT_EQ(EntryOf(target, 4), 0x001Fu);

    uint8_t rgb[5 * 3] = {};
    // Asks for 100 entries with room for 5. The count must be cut to the palette's size, or the
    // call would write past the buffer.
    ASSERT_TRUE(kyPalette_GetData(source, rgb, KY_PIXELFORMAT_24BIT_RGB, 100));
    EXPECT_EQ(rgb[3 * 4 + 2], 0xF8);
    const uint8_t back[3] = {1, 2, 3};
    ASSERT_TRUE(kyPalette_SetData(target, back, KY_PIXELFORMAT_24BIT_RGB, 1));
    EXPECT_EQ(EntryOf(target, 0), 0x0001u) << "1, 2, 3 narrows to the key and is moved";
    kyPalette_Destroy(&source);
    kyPalette_Destroy(&target);
}
} // namespace
