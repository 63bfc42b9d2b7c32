/*
 * Checks how resource file names are typed, what they carry and how they enter the file system's
 * list. A name is built on a folder object and keeps a reference to it, so the folder has to
 * outlive the name. Building a name also registers it, which works only while the list is
 * unlocked. The last test covers the separate rule for which strings count as plain names inside a
 * folder.
 */
#include "ZephTest.h"

#include "ZephFileSystem.h"

#include <gtest/gtest.h>

namespace
{
class ZephFileName : public CZephTest
{
};

TEST_F(ZephFileName, KindsAreDisjointExceptThatAlphaAndTextureNamesAreBitmapNames)
{
    CZephResourceFolderName folder(CWexFolderName::FOLDER, ".\\Bitmaps");
    CZephSoundFileName sound(folder, "Trin.wav");
    CZephAlphaBitmapFileName alpha(folder, "Ring_a.bmp");
    CZeph3DBitmapFileName texture(folder, "Ring.bmp", &alpha, false, 0, true);

    struct KindCase
    {
        const CWexFileName* Name;
        bool IsSound;
        bool IsBitmap;
        bool IsAlpha;
        bool Is3D;
    };
    const KindCase cases[] = {
        {&sound, true, false, false, false},
        {&alpha, false, true, true, false},
        {&texture, false, true, false, true},
    };
    // Tested with dynamic_cast, so a name counts for its own class and for its bases: the alpha
    // and texture names both pass as bitmap names but not as each other.
    for (const KindCase& test : cases)
    {
        SCOPED_TRACE(test.Name->GetName());
        EXPECT_EQ(dynamic_cast<const CZephSoundFileName*>(test.Name) != nullptr, test.IsSound);
        EXPECT_EQ(dynamic_cast<const CZephBitmapFileName*>(test.Name) != nullptr, test.IsBitmap);
        EXPECT_EQ(dynamic_cast<const CZephAlphaBitmapFileName*>(test.Name) != nullptr, test.IsAlpha);
        EXPECT_EQ(dynamic_cast<const CZeph3DBitmapFileName*>(test.Name) != nullptr, test.Is3D);
    }
    EXPECT_EQ(folder.GetType(), CWexFolderName::FOLDER);
}

TEST_F(ZephFileName, BitmapNamesKeepTheirTwinAndColourKey)
{
    CZephResourceFolderName folder(CWexFolderName::FOLDER, ".\\Bitmaps");
    CZephAlphaBitmapFileName alpha(folder, "Coreff_a.bmp");
    CZeph3DBitmapFileName withTwin(folder, "Coreff.bmp", &alpha, false, 0, true);
    CZeph3DBitmapFileName plain(folder, "hud.bmp", nullptr, false, 0, true);
    CZeph3DBitmapFileName keyed(folder, "hole.bmp", nullptr, true, 255, true);

    struct TwinCase
    {
        const CZephBitmapFileName* Name;
        const CZephAlphaBitmapFileName* Twin;
        bool HasColorKey;
        int ColorKey;
    };
    const TwinCase cases[] = {
        {&alpha, nullptr, false, 0},
        {&withTwin, &alpha, false, 0},
        {&plain, nullptr, false, 0},
        {&keyed, nullptr, true, 255},
    };
    for (const TwinCase& test : cases)
    {
        SCOPED_TRACE(test.Name->GetName());
        // Compares addresses: the name must point to the very twin it was given, or to null if
        // there was none.
        EXPECT_EQ(test.Name->GetAlphaBitmapFileName(), test.Twin);
        EXPECT_EQ(test.Name->GetHasColorKey(), test.HasColorKey);
        EXPECT_EQ(test.Name->GetColorKey(), test.ColorKey);
        // Holds for names without a colour key as well as for the one with key 255.
        EXPECT_TRUE(test.Name->GetColorKeyIfPresent());
        EXPECT_EQ(&test.Name->GetFolder(), &folder);
    }
}

TEST_F(ZephFileName, NamesRegisterInOrderAndNotOnceTheListIsLocked)
{
    CZephResourceFolderName folder(CWexFolderName::FOLDER, ".\\Sounds");
    CWexFileSystem* fileSystem = CWexFileSystem::GetInstance();
    // Other names may be registered already, so positions are counted from here.
    const int before = fileSystem->GetFileNameCount();
    CZephSoundFileName first(folder, "a.wav");
    // The same text again on purpose: duplicates are not merged, and each object gets its own
    // entry.
    CZephSoundFileName second(folder, "a.wav");
    ASSERT_EQ(fileSystem->GetFileNameCount(), before + 2);
    EXPECT_EQ(fileSystem->GetFileName(before), &first);
    EXPECT_EQ(fileSystem->GetFileName(before + 1), &second);

    fileSystem->SetListLocked(true);
    EXPECT_WEXASSERT(CZephSoundFileName late(folder, "late.wav"), "! m_ListLocked");
    // The file system is one shared instance, so a lock left on would make names built later
    // assert.
    fileSystem->SetListLocked(false);
}

TEST_F(ZephFileName, OnlyBareNamesLieInsideTheirFolder)
{
    struct NameCase
    {
        const char* Name;
        bool IsBare;
    };
    // An extension is not needed and inner spaces are allowed. Empty text, the two dot names,
    // either kind of slash and a drive colon are refused.
    const NameCase cases[] = {
        {"bn0.bmp", true},
        {"Spark_A_01.bmp", true},
        {"no extension", true},
        {"", false},
        {".", false},
        {"..", false},
        {"..\\Settings\\x", false},
        {"sub/x.bmp", false},
        {"sub\\x.bmp", false},
        {"c:x.bmp", false},
        {"\\x.bmp", false},
    };
    for (const NameCase& test : cases)
        EXPECT_EQ(ZephIsBareFileName(test.Name), test.IsBare) << '"' << test.Name << '"';
}
} // namespace
