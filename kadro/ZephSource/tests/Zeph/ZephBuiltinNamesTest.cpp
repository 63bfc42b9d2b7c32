/*
 * Checks the names that exist as global objects: entity classes, sounds, bitmaps and two font
 * faces. The first three groups are fixed, so their texts are compared directly, while folders and
 * alpha twins are compared by address to prove that the very same global object is meant. The font
 * faces depend on the game settings and outlive a single test, so the fixture resets them before
 * and after each one.
 */
#include "ZephBuiltinNames.h"
#include "ZephLevelTest.h"

#include "WexIniFileSystem.h"

#include <string>

class ZephBuiltinNamesTest : public ZephLevelTest
{
protected:
    void SetUp() override
    {
        ZephLevelTest::SetUp();
        ZephResetFontNamesForTests();
    }
    void TearDown() override
    {
        // The reset comes before the base tear-down, so it still runs inside the set-up it belongs
        // to, in the reverse order of SetUp.
        ZephResetFontNamesForTests();
        ZephLevelTest::TearDown();
    }
};

TEST_F(ZephBuiltinNamesTest, EntityClassNames)
{
    EXPECT_EQ(ENTITY_DEATH_MATCH_START.GetName(), "DeathMatchStart");
    EXPECT_EQ(ENTITY_PLAYER_START.GetName(), "PlayerStart");
    EXPECT_EQ(ENTITY_RIRIZIV_PATH_POINT.GetName(), "RirizivPathPoint");
    EXPECT_EQ(ENTITY_SUN.GetName(), "Sun");
}

TEST_F(ZephBuiltinNamesTest, SoundsLieInTheSoundsFolder)
{
    const std::pair<const CZephSoundFileName*, const char*> sounds[] = {
        {&SOUND_SPARK_1, "Spark1.wav"},
        {&SOUND_SPARK_6, "Spark6.wav"},
        {&SOUND_OPEN_DOOR_TYPE4, "empty.wav"},
        {&SOUND_LOCK_DOOR_TYPE4, "empty.wav"},
        {&SOUND_UNLOCK_DOOR_NORMAL, "UnLockDoorNormal.wav"},
        {&SOUND_SECRET_FOUND, "SecretFound.wav"},
        {&SOUND_SLUITEN_REQUESTOR, "SluitenRequestor.wav"},
        {&SOUND_ERROR, "ErrorSound.wav"},
    };
    for (const auto& [sound, file] : sounds)
    {
        EXPECT_STREQ(sound->GetName(), file);
        EXPECT_EQ(&sound->GetFolder(), &ZEPH_SOUNDS_FOLDER);
    }
    EXPECT_EQ(ZEPH_SOUNDS_FOLDER.GetPath(), ".\\Sounds");
    // Both sounds name empty.wav, yet they must stay two objects, since equal file names do not
    // make them interchangeable by address.
    EXPECT_NE(&SOUND_OPEN_DOOR_TYPE4, &SOUND_LOCK_DOOR_TYPE4);
}

TEST_F(ZephBuiltinNamesTest, BitmapsComeWithTheirAlphaTwins)
{
    struct SCase
    {
        const CZeph3DBitmapFileName* m_Bitmap;
        const char* m_File;
        const CZephAlphaBitmapFileName* m_Alpha;
        const char* m_AlphaFile;
    };
    const SCase cases[] = {
        {&BITMAP_BLACK, "black.bmp", &BITMAP_BLACK_ALPHA, "black_a.bmp"},
        {&BITMAP_SMOKE_GREEN, "Smoke_Green.bmp", &BITMAP_SMOKE_GREEN_ALPHA, "Smoke_Green_a.bmp"},
        {&BITMAP_COREFF, "Coreff.bmp", &BITMAP_COREFF_ALPHA, "Coreff_a.bmp"},
        {&BITMAP_SPARK_01, "Spark_01.bmp", &BITMAP_SPARK_01_ALPHA, "Spark_A_01.bmp"},
        {&BITMAP_SPARK_10, "Spark_10.bmp", &BITMAP_SPARK_10_ALPHA, "Spark_A_10.bmp"},
    };
    for (const SCase& c : cases)
    {
        EXPECT_STREQ(c.m_Bitmap->GetName(), c.m_File);
        EXPECT_EQ(c.m_Bitmap->GetAlphaBitmapFileName(), c.m_Alpha) << c.m_File;
        EXPECT_STREQ(c.m_Alpha->GetName(), c.m_AlphaFile);
        EXPECT_FALSE(c.m_Bitmap->GetHasColorKey());
        EXPECT_EQ(c.m_Bitmap->GetColorKey(), 0);
        EXPECT_TRUE(c.m_Bitmap->GetColorKeyIfPresent());
        EXPECT_EQ(&c.m_Bitmap->GetFolder(), &ZEPH_BITMAPS_FOLDER);
        // The link goes one step only: an alpha bitmap has no alpha twin of its own.
        EXPECT_EQ(c.m_Alpha->GetAlphaBitmapFileName(), nullptr);
    }
}

TEST_F(ZephBuiltinNamesTest, FontFacesComeFromTheGameSettingsWithDefaults)
{
    EXPECT_EQ(FONT_NAME_1.GetName(), "Attic");
    EXPECT_EQ(FONT_NAME_2.GetName(), "Bookman Old Style");
    EXPECT_EQ(GameValue("General", "Font1"), "Attic");
    EXPECT_EQ(GameValue("General", "Font2"), "Bookman Old Style");

    // The font names and the settings instance are both dropped before the file is written, so
    // that the next GetName reads the new text. The file sets Font1 alone, which shows that Font2
    // falls back to its default independently.
    ZephResetFontNamesForTests();
    CWexIniFileSystem::DeleteInstance();
    m_Game.WriteFile("Settings/GAME.INI", "[General]\nFont1=Old English\n");
    EXPECT_EQ(FONT_NAME_1.GetName(), "Old English");
    EXPECT_EQ(FONT_NAME_2.GetName(), "Bookman Old Style");
}
