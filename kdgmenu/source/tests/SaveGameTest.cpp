// The save-game file: its 191-byte layout, round trips, damaged files, and the
// player's name.

#include "MenuTest.h"

#include "SaveGame.h"

#include "vcl/Streams.h"

namespace
{
using SaveGameTest = MenuTest;

// Gives the fields values that differ from one another where it matters, so a value read from the
// wrong place shows up. The layout and round-trip tests repeat these numbers in their
// expectations, so a change here has to be made there too.
void FillPlayer(TSaveGame& a_Game)
{
    a_Game.FSlot = 7;
    a_Game.FNewGame = false;
    a_Game.SetPlayerName("Marieke");
    a_Game.FSettings.FDifficulty = 2;
    a_Game.FSettings.FResolution = 1;
    a_Game.FSettings.FSoundVolume = 70;
    a_Game.FSettings.FMusicVolume = 60;
    a_Game.FSettings.FVoicesVolume = 50;
    a_Game.FSettings.FMusicOn = true;
    a_Game.FSettings.FWaitVbl = true;
    // Three decimals on purpose: the stored form is 123 in whole hundredths, so the layout test
    // finds 123 at offset 65 and a reread gives 1.23.
    a_Game.FSettings.FGamma = 1.234;
    a_Game.FSettings.FDriverIndex = 3;
    // A negative number shows that the sign survives; its low byte is 0xFF in the stream.
    a_Game.FSettings.FRenderFocus = -1;
    a_Game.FSettings.FControls.FUp = 38;
    a_Game.FSettings.FControls.FWheelSensitivity = 9;
    a_Game.FAdventure.FLevel = 4;
    // 123456 is 0x1E240, so the byte at offset 137 is 0x40; the value is too large for 16 bits and
    // would not survive a narrower field.
    a_Game.FAdventure.FTotalScore = 123456;
    a_Game.FAdventure.FCompleted = true;
    a_Game.FQuickPlay.FDifficulty = 0;
    a_Game.FQuickPlay.FSkill = 5;
}

// Probes single bytes of a stream in memory. Numbers are stored low byte first, so for values up
// to 255 the byte at a field's offset is the value itself.
TEST_F(SaveGameTest, LayoutHasItsFieldsAtTheirOffsets)
{
    TSaveGame game;
    FillPlayer(game);
    vcl::TMemoryStream stream;
    game.SaveToStream(stream);
    const std::vector<uint8_t>& bytes = stream.Bytes();
    ASSERT_EQ(bytes.size(), static_cast<size_t>(SAVE_GAME_SIZE));
    struct Field
    {
        size_t Offset;
        uint8_t Value;
    };
    // The name takes a length byte at 5 and 32 characters from 6, which puts the next field at 6 +
    // 32 = 38 although "Marieke" fills only 7 of them. The last entry, 190, is the final byte of
    // the 191.
    const Field fields[] = {{0, 7},     {4, 0},   {5, 7},   {6, 'M'}, {38, 2},  {42, 1},   {46, 70},
                            {50, 60},   {54, 50}, {58, 0},  {59, 1},  {64, 1},  {65, 123}, {69, 3},
                            {73, 0xFF}, {77, 38}, {113, 9}, {117, 1}, {121, 4}, {125, 10}, {137, 0x40},
                            {153, 1},   {154, 0}, {186, 5}, {190, 0}};
    for (const Field& field : fields)
        EXPECT_EQ(bytes[field.Offset], field.Value) << "offset " << field.Offset;
}

TEST_F(SaveGameTest, FileRoundTripKeepsEveryValue)
{
    // Reads into a second, default-made object, so a value can match only if it went through the
    // file.
    TSaveGame game;
    FillPlayer(game);
    game.SaveToFile("SaveGame7.KDR");
    TSaveGame read;
    read.LoadFromFile("SaveGame7.KDR");
    EXPECT_EQ(read.FSlot, 7);
    EXPECT_FALSE(read.FNewGame);
    EXPECT_EQ(read.GetPlayerName(), "Marieke");
    EXPECT_EQ(read.FSettings.FDifficulty, 2);
    EXPECT_EQ(read.FSettings.FVoicesVolume, 50);
    EXPECT_TRUE(read.FSettings.FMusicOn);
    // FillPlayer leaves this flag alone, so it must come back off although the music flag is on.
    EXPECT_FALSE(read.FSettings.FFxOn);
    EXPECT_DOUBLE_EQ(read.FSettings.FGamma, 1.23); // two decimals kept
    EXPECT_EQ(read.FSettings.FRenderFocus, -1);
    EXPECT_EQ(read.FSettings.FControls.FWheelSensitivity, 9);
    EXPECT_EQ(read.GetCurrentLevel(), 4);
    EXPECT_EQ(read.GetTotalScore(), 123456);
    EXPECT_TRUE(read.FAdventure.FCompleted);
    EXPECT_EQ(read.FQuickPlay.FSkill, 5);
    EXPECT_EQ(read.FQuickPlay.FDifficulty, 0);
    // No file with the extra suffix may stay behind once SaveToFile has returned.
    EXPECT_FALSE(m_Folder.Exists("SaveGame7.KDR.new"));
}

TEST_F(SaveGameTest, DamagedFilesAreRefused)
{
    TSaveGame game;
    vcl::TMemoryStream stream;
    game.SaveToStream(stream);
    std::vector<uint8_t> shortFile = stream.Bytes();
    // One byte short, 190 instead of 191, is enough to be refused.
    shortFile.pop_back();
    vcl::TMemoryStream truncated(shortFile);
    EXPECT_THROW(TSaveGame().LoadFromStream(truncated), vcl::EReadError);
    // An absent file raises another exception than a damaged one, so callers can tell the two
    // apart.
    EXPECT_THROW(TSaveGame().LoadFromFile("SaveGame3.KDR"), vcl::EFOpenError);

    // A name length above the field's 32 characters is a damaged file; 32 is whole.
    std::vector<uint8_t> longName = stream.Bytes();
    // Fills the whole name field, bytes 6 to 37, so that only the length in byte 5 decides between
    // the two cases below.
    std::fill(longName.begin() + 6, longName.begin() + 38, 'x');
    longName[5] = 33;
    vcl::TMemoryStream tooLong(longName);
    EXPECT_THROW(TSaveGame().LoadFromStream(tooLong), vcl::EReadError);
    longName[5] = 32;
    vcl::TMemoryStream named(longName);
    TSaveGame read;
    read.LoadFromStream(named);
    // Loading keeps all 32 characters in the header; the cut to 18 is made when the name is asked
    // for.
    EXPECT_EQ(read.FHeader.FName, std::string(32, 'x'));
    EXPECT_EQ(read.GetPlayerName(), std::string(18, 'x'));

    // A slot outside 0 to 7 is a damaged file too.
    for (const int32_t slot : {-1, 8, 0x7fffffff, INT32_MIN})
    {
        // A fresh copy of the whole stream each time, so the slot is the only thing wrong with it.
        std::vector<uint8_t> bytes = stream.Bytes();
        // Writes the slot low byte first: 8 becomes 08 00 00 00, and -1 becomes four times FF. The
        // cast to unsigned keeps the shift from dragging the sign along.
        for (size_t index = 0; index < 4; ++index)
            bytes[index] = static_cast<uint8_t>(static_cast<uint32_t>(slot) >> (8 * index));
        vcl::TMemoryStream damaged(bytes);
        EXPECT_THROW(TSaveGame().LoadFromStream(damaged), vcl::EReadError) << slot;
    }
}

TEST_F(SaveGameTest, NamesAreCutTo18Characters)
{
    TSaveGame game;
    game.SetPlayerName("Abcdefghijklmnopqrstuvwxyz");
    EXPECT_EQ(game.GetPlayerName(), "Abcdefghijklmnopqr");
    // The stored name itself is already cut, so SetPlayerName does the cutting here and not just
    // the getter.
    EXPECT_EQ(game.FHeader.FName.size(), PLAYER_NAME_LENGTH);
}

TEST_F(SaveGameTest, NewPlayerTakesDefaultsButNotTheDifficulty)
{
    TSettings defaults;
    defaults.FDifficulty = 2;
    defaults.FMusicVolume = 33;
    defaults.FControls.FUp = 38;
    // The difficulty in the defaults is 2, so the 0 expected below can't have been copied from
    // them.
    const TSaveGame game("Kim", 5, defaults);
    EXPECT_EQ(game.FSlot, 5);
    EXPECT_TRUE(game.FNewGame);
    EXPECT_EQ(game.GetPlayerName(), "Kim");
    EXPECT_EQ(game.FSettings.FMusicVolume, 33);
    EXPECT_EQ(game.FSettings.FControls.FUp, 38);
    EXPECT_EQ(game.FSettings.FDifficulty, 0);
}

TEST_F(SaveGameTest, ResetGameStartsBothGamesAfresh)
{
    TSaveGame game;
    FillPlayer(game);
    // FillPlayer has set the flag, level, score, completion and skill to other values first, so
    // the results below come from this call.
    game.ResetGame();
    EXPECT_TRUE(game.FNewGame);
    EXPECT_EQ(game.FAdventure.FLevel, 0);
    EXPECT_EQ(game.FAdventure.FTotalScore, 0);
    EXPECT_FALSE(game.FAdventure.FCompleted);
    EXPECT_EQ(game.FQuickPlay.FSkill, 0);
    EXPECT_EQ(game.FQuickPlay.FLife, 3);
}

TEST_F(SaveGameTest, AssignIsNotOffered)
{
    TSaveGame game;
    TSaveGame other;
    try
    {
        game.Assign(other);
        // Reached only when Assign returns normally; it ends the test as failed.
        FAIL() << "no assertion";
    }
    catch (const vcl::EAssertionFailed& e)
    {
        // Searching backwards from position 0 can match only at the start, so this compares the
        // beginning of the message and leaves open what follows it.
        EXPECT_EQ(std::string(e.what()).rfind("TSaveGame.Assign: This method not implemented", 0), 0u)
            << e.what();
    }
}
} // namespace
