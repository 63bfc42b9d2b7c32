// The game's text messages: what is refused, and how long a message stays.
#include "ZephGameTest.h"

#include "Engine/kyEngine.h"
#include "Engine/kyEngineRecord.h"

#include <gmock/gmock.h>

namespace zeph_game_test
{
namespace
{
using testing::ElementsAre;

// Keeps the order of the message list, so one comparison checks both which texts are present and
// how they are ordered.
std::vector<std::string> Texts(const CZephGame& a_Game)
{
    std::vector<std::string> texts;
    for (const CZephTextMessage& message : a_Game.GetMessages())
        texts.push_back(message.GetText());
    return texts;
}

TEST_F(CZephGameTest, DuplicatesAndQuickRepeatsAreRefused)
{
    CZephGame* game = Game();
    Step() = 0;
    EXPECT_FALSE(game->DisplayMessage("", false)) << "the first empty text repeats the empty last one";
    EXPECT_TRUE(game->DisplayMessage("Door opened", false));
    EXPECT_FALSE(game->DisplayMessage("DOOR OPENED", false)) << "a case-only duplicate";
    EXPECT_TRUE(game->DisplayMessage("Key found", false));
    EXPECT_THAT(Texts(*game), ElementsAre("Door opened", "Key found"));

    // The last text again: refused for 3 s, also across the timer's wrap.
    CRecordingGame fresh;
    // From 0xFFFFFFF0 to 0x00000100 only 272 ms pass. The unsigned difference shows this although
    // the later time is the smaller number, so the repeat falls within the 3 s.
    Now() = 0xFFFFFFF0u;
    EXPECT_TRUE(fresh.DisplayMessage("Hi", false));
    Now() = 0x00000100u;
    EXPECT_FALSE(fresh.DisplayMessage("hI", false));
}

TEST_F(CZephGameTest, OnlyInLevelOneRefusesOtherAndUnknownSubLevels)
{
    CZephGame* game = Game();
    EXPECT_WEXASSERT(game->DisplayMessage("Hello", true), "m_CurrentSubLevel.IsNotNull()");
    // The first name belongs to level 1 and the second to level 2; the third carries no level
    // number and is refused like another level.
    const struct
    {
        const char* m_SubLevel;
        bool m_Shown;
    } rows[] = {{"SubLevel1_2b", true}, {"SubLevel2_1", false}, {"ad-hoc sublevel", false}};
    for (const auto& row : rows)
    {
        const CZephGame::LevelPointer level(new CZephLevel(std::string("Level of ") + row.m_SubLevel));
        level->AddSubLevel(new CZephSubLevel(row.m_SubLevel));
        // The order matters: a level must be in the game before it can be current, and a sub level
        // must belong to the current level.
        game->AddLevel(level);
        game->SetCurrentLevel(level);
        game->SetCurrentSubLevel(level->GetSubLevel(0));
        EXPECT_EQ(game->DisplayMessage(std::string("Hello ") + row.m_SubLevel, true), row.m_Shown)
            << row.m_SubLevel;
    }
    game->SetCurrentSubLevel(CZephGame::SubLevelPointer());
}

TEST_F(CZephGameTest, AMessageStaysUntilDrawnOnceAndFiveSecondsOld)
{
    StartGame("[Debug]\nDebugSkipFonts=1\n");
    if (IsSkipped())
        return;
    CZephGame* game = Game();
    Step() = 0;
    Now() = 10000;
    // Nine messages are one more than a frame draws, so the last has to wait for its turn.
    for (int i = 1; i <= 9; ++i)
        EXPECT_TRUE(game->DisplayMessage("Message " + std::to_string(i), false));
    // All nine are now 10 s old, yet age alone removes none of them, since a message must have
    // been drawn first.
    Now() = 20000;
    game->RenderMessages();
    EXPECT_EQ(game->GetMessages().size(), 9u) << "nothing was drawn before";
    EXPECT_FALSE(game->GetMessages()[8].GetShown()) << "the ninth waits";
    const kyEngine* engine = m_Engine->GetEngine();
    ASSERT_EQ(engine->NumTexts, 8);
    // Lines are 12 pixels apart: the first stands at 36 and the eighth at 36 + 7 * 12 = 120.
    EXPECT_EQ(engine->Texts[0].Y, 36);
    EXPECT_EQ(engine->Texts[7].Y, 120);
    EXPECT_STREQ(engine->Texts[0].Text, "Message 1");

    // The eight drawn messages are dropped before drawing. The ninth is just as old but had not
    // been shown, so it stays and is drawn by this call.
    Now() = 20001;
    game->RenderMessages();
    EXPECT_THAT(Texts(*game), ElementsAre("Message 9"));
    EXPECT_TRUE(game->GetMessages()[0].GetShown());
    // The text is no longer in the list, and the last text was "Message 9", so neither the
    // duplicate rule nor the repeat rule refuses it.
    EXPECT_TRUE(game->DisplayMessage("Message 1", false)) << "gone from the screen, it may come again";
}
} // namespace
} // namespace zeph_game_test
