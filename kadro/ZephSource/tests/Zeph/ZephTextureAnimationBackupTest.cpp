// The texture backup: one copy per backup, taken in 24-bit RGB, written back on demand.
#include "ZephTextureAnimationBackup.h"
#include "ZephTextureWorldTest.h"

#include <cstring>

namespace
{
using ZephTextureAnimationBackupTest = CZephTextureWorldTest;

// Paints the texture's first row white.
void Scribble(kyBitmap* a_Texture)
{
    kyBitmap* view = nullptr;
    ASSERT_TRUE(kyBitmap_LockForWrite(a_Texture, &view, 0, 0));
    kyBitmap_Info info{};
    kyBitmap_GetInfo(view, &info, nullptr);
    // Three bytes per pixel, so the texture must already be in 24-bit RGB, as it is after a
    // backup. Padding behind the row's width is not touched.
    std::memset(kyBitmap_GetBits(view), 0xFF, static_cast<size_t>(info.Width) * 3);
    kyBitmap_UnLock(view);
}
} // namespace

TEST_F(ZephTextureAnimationBackupTest, RestoreGivesTheTextureThePixelsItHadAtTheBackup)
{
    CZephTextureAnimationBackup backup(TEXTURE_NAME);
    // Read before the backup, which changes the texture's format. The comparisons below therefore
    // also show that the change keeps the pixels.
    const std::vector<uint32_t> before = Pixels(Texture());
    backup.Backup(m_SubLevel);
    EXPECT_TRUE(backup.HasBackup());
    EXPECT_EQ(backup.GetTextureBitmap(), Texture());
    kyBitmap_Info info{};
    kyBitmap_GetInfo(Texture(), &info, nullptr);
    EXPECT_EQ(info.Format, KY_PIXELFORMAT_24BIT_RGB);
    EXPECT_EQ(info.MaximumMip, info.MinimumMip) << "only the first level is left";

    // The second round would fail if restoring used up the copy.
    for (int round = 0; round < 2; ++round)
    {
        Scribble(Texture());
        EXPECT_NE(Pixels(Texture()), before);
        backup.Restore();
        EXPECT_EQ(Pixels(Texture()), before) << "the copy stays for another restore";
    }
}

TEST_F(ZephTextureAnimationBackupTest, MisuseFails)
{
    // The name is checked on construction, but whether the world has such a texture is found out
    // by Backup.
    EXPECT_WEXASSERT(CZephTextureAnimationBackup(""), "!m_TextureName.empty()");

    CZephTextureAnimationBackup missing("NoSuchTexture");
    EXPECT_WEXASSERT(missing.Backup(m_SubLevel), "m_TextureBitmap");

    CZephTextureAnimationBackup backup(TEXTURE_NAME);
    // Restoring needs a copy first, and a second backup is refused, so the pixels saved first
    // cannot be replaced by altered ones.
    EXPECT_WEXASSERT(backup.Restore(), "m_TextureBackup!=NULL");
    backup.Backup(m_SubLevel);
    EXPECT_WEXASSERT(backup.Backup(m_SubLevel), "m_TextureBackup==NULL");
}
