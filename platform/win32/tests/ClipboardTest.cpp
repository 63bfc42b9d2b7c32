// The clipboard and its global memory blocks: one owner at a time, a block per
// format owned by the clipboard, and blocks that lock, count and free.

#include "win32/Clipboard.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
// Clipboard state is shared by the whole process, so it is reset around each test.
class ClipboardTest : public ::testing::Test
{
protected:
    void SetUp() override { win32::clipboard::Reset(); }
    void TearDown() override { win32::clipboard::Reset(); }

    // Makes a block holding the text and its zero, and leaves it unlocked for SetClipboardData to
    // take over.
    static HGLOBAL Text(const char* a_Text)
    {
        const HGLOBAL block = GlobalAlloc(GHND, std::strlen(a_Text) + 1);
        std::memcpy(GlobalLock(block), a_Text, std::strlen(a_Text) + 1);
        GlobalUnlock(block);
        return block;
    }
};

TEST_F(ClipboardTest, BlocksAreZeroedLockedCountedAndFreed)
{
    const HGLOBAL block = GlobalAlloc(GHND, 8);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(GlobalSize(block), 8u);
    auto* bytes = static_cast<const BYTE*>(GlobalLock(block));
    ASSERT_NE(bytes, nullptr);
    EXPECT_EQ(bytes[7], 0);
    EXPECT_NE(GlobalLock(block), nullptr);
    // Two locks are held. The first unlock leaves one and answers true, the second brings the
    // count to 0 and answers false, and the third has nothing left to undo.
    EXPECT_TRUE(GlobalUnlock(block));
    EXPECT_FALSE(GlobalUnlock(block));
    EXPECT_FALSE(GlobalUnlock(block));
    EXPECT_EQ(GlobalFree(block), nullptr);
    EXPECT_EQ(GlobalLock(block), nullptr);
    EXPECT_EQ(GlobalSize(block), 0u);
    // GlobalFree answers null on success and the handle itself on failure, so freeing twice gives
    // the block back.
    EXPECT_EQ(GlobalFree(block), block);
    // A block of size 0 is still a real block that can be locked, while one of 2^40 bytes is
    // refused.
    EXPECT_NE(GlobalLock(GlobalAlloc(GHND, 0)), nullptr);
    EXPECT_EQ(GlobalAlloc(GHND, size_t{1} << 40), nullptr);
}

TEST_F(ClipboardTest, OneOwnerSetsABlockPerFormatThatTheClipboardKeeps)
{
    EXPECT_EQ(SetClipboardData(CF_TEXT, Text("nee")), nullptr) << "not open";
    ASSERT_TRUE(OpenClipboard(nullptr));
    EXPECT_FALSE(OpenClipboard(nullptr));
    EXPECT_TRUE(EmptyClipboard());
    const HGLOBAL first = Text("eerste");
    EXPECT_EQ(SetClipboardData(130, first), first);
    const HGLOBAL second = Text("tweede");
    EXPECT_EQ(SetClipboardData(130, second), second);
    EXPECT_EQ(GlobalSize(first), 0u) << "the block it replaced is freed";
    // This number did not come from GlobalAlloc, so it is refused and CF_TEXT stays unavailable
    // below.
    EXPECT_EQ(SetClipboardData(CF_TEXT, reinterpret_cast<HGLOBAL>(0x1234)), nullptr);
    EXPECT_TRUE(CloseClipboard());

    // Asking which formats exist works while the clipboard is closed; fetching the data does not.
    EXPECT_TRUE(IsClipboardFormatAvailable(130));
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
    EXPECT_EQ(GetClipboardData(130), nullptr) << "not open";
    ASSERT_TRUE(OpenClipboard(nullptr));
    // The block still belongs to the clipboard: the test unlocks it but must not free it, as
    // EmptyClipboard does that.
    const HANDLE held = GetClipboardData(130);
    EXPECT_STREQ(static_cast<const char*>(GlobalLock(held)), "tweede");
    GlobalUnlock(held);
    EXPECT_TRUE(EmptyClipboard());
    EXPECT_FALSE(IsClipboardFormatAvailable(130));
    EXPECT_EQ(GlobalSize(second), 0u);
    EXPECT_TRUE(CloseClipboard());
    EXPECT_FALSE(CloseClipboard());
}
} // namespace
