/*
 * Checks that a picture picks its image class by the file's extension and keeps its old image when
 * a load fails. A marked bitmap class is registered for the extension and counts its own
 * creations, which shows that the registered factory was used. The registry is shared by all
 * pictures, so each test registers the format and removes it again.
 */
#include "vcl/Picture.h"

#include "TempGameFolder.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
using namespace vcl;

// A DIB that notes that it was chosen.
class TMarkedDIB : public TDIB
{
public:
    static inline int Made = 0;
    TMarkedDIB() { ++Made; }
};

class PictureTest : public testing_support::GameFolderTest
{
protected:
    void SetUp() override
    {
        // The counter is static and would otherwise carry over from the test before.
        TMarkedDIB::Made = 0;
        TPicture::RegisterFileFormat("BMP", "Bitmaps", [] { return std::make_unique<TMarkedDIB>(); });
        TDIB picture;
        picture.SetSize(3, 2, 24);
        picture.SaveToFile("Pic.Bmp");
    }
    void TearDown() override { TPicture::UnregisterFileFormat("bmp"); }
};

TEST_F(PictureTest, ClassIsChosenByTheExtensionWithoutRegardToCase)
{
    auto picture = std::make_unique<TPicture>();
    picture->LoadFromFile("Pic.Bmp");

    ASSERT_NE(picture->Graphic(), nullptr);
    EXPECT_EQ(TMarkedDIB::Made, 1);
    EXPECT_EQ(picture->Graphic()->Width(), 3);
    EXPECT_EQ(TPicture::FileFormatDescription("bMp"), "Bitmaps");
    EXPECT_EQ(TPicture::FileFormatDescription("gif"), "");
}

TEST_F(PictureTest, UnknownExtensionOrFailedReadKeepsTheOldImage)
{
    auto picture = std::make_unique<TPicture>();
    picture->LoadFromFile("Pic.Bmp");
    const TGraphic* old = picture->Graphic();
    // The extension is known, so a class is found and it is the reading that fails, after two
    // bytes.
    m_Game.WriteFile("Broken.bmp", "BM");

    EXPECT_THROW(picture->LoadFromFile("Broken.bmp"), Exception);
    try
    {
        // The only dot is in the folder's name, so the extension is empty and the message shows
        // just "(.)".
        picture->LoadFromFile("dir.x/Pic");
        FAIL() << "a name without extension has no class";
    }
    catch (const EInvalidGraphic& e)
    {
        EXPECT_EQ(e.Message(), "Unknown picture file extension (.)");
    }
    EXPECT_EQ(picture->Graphic(), old);
}
} // namespace
