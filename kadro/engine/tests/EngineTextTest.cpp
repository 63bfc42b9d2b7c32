// The engine's text queue, without a driver to draw it.
#include "EngineFixture.h"

#include <string>

namespace
{
using engine_test::EngineTest;
using engine_test::ErrorLogMentions;

// The four lengths test both sides of the limit: 119 is accepted, 120 is refused. Length 0 shows
// that an empty text still takes a queue entry.
TEST_F(EngineTest, TextsUpTo119CharactersAreQueuedWithTheirPosition)
{
    Create();
    struct Case
    {
        size_t Length;
        bool Queued;
    };
    for (const Case& test : {Case{0, true}, Case{119, true}, Case{120, false}, Case{2000, false}})
    {
        const std::string text(test.Length, 'x');
        const int before = m_Engine->NumTexts;
        EXPECT_EQ(kyEngine_Printf(m_Engine, 3, 4, "%s", text.c_str()), test.Queued) << test.Length;
        // A refused text must leave the count as it was, so no half-written entry can reach the
        // drawing code.
        EXPECT_EQ(m_Engine->NumTexts, before + (test.Queued ? 1 : 0));
    }
    // "%d%%" with 42 must be stored as "42%": the queue keeps the formatted result, not the format
    // string.
    EXPECT_TRUE(kyEngine_Printf(m_Engine, 7, 9, "%d%%", 42));
    const kyEngine_Text& last = m_Engine->Texts[m_Engine->NumTexts - 1];
    EXPECT_EQ(last.X, 7);
    EXPECT_EQ(last.Y, 9);
    EXPECT_STREQ(last.Text, "42%");
}

TEST_F(EngineTest, TheFortyFirstTextOfAFrameIsRefused)
{
    Create();
    for (int i = 0; i < KY_ENGINE_MAX_TEXTS; ++i)
        ASSERT_TRUE(kyEngine_Printf(m_Engine, 0, i, "line %d", i));
    EXPECT_FALSE(kyEngine_Printf(m_Engine, 0, 0, "one too many"));
    EXPECT_EQ(m_Engine->NumTexts, KY_ENGINE_MAX_TEXTS);
}

TEST_F(EngineTest, AQueueThatCannotBeDrawnIsEmptiedAndLeavesOneNotice)
{
    Create();
    for (int i = 0; i < 5; ++i)
        kyEngine_Printf(m_Engine, 0, 14 * i, "t%d", i);
    // The log is cleared after the queueing, so the count below covers the drawing alone.
    kyErrorLog_Reset();
    EXPECT_FALSE(kyEngine_DrawQueuedText(m_Engine));
    // "t0" to "t4" have two characters each, so ten entries come from the characters and one from
    // the notice: 11.
    EXPECT_EQ(kyErrorLog_GetCount(), 5 * 2 + 1) << "every character is tried, then the notice";
    EXPECT_TRUE(ErrorLogMentions("Could not draw font..."));
    ASSERT_EQ(m_Engine->NumTexts, 1);
    EXPECT_STREQ(m_Engine->Texts[0].Text, "Could not draw font...\n");
    EXPECT_EQ(m_Engine->Texts[0].X, 10);
    EXPECT_EQ(m_Engine->Texts[0].Y, 50);

    // The queue now holds the notice itself, so a second failed draw has to leave one copy, not
    // two.
    EXPECT_FALSE(kyEngine_DrawQueuedText(m_Engine));
    EXPECT_EQ(m_Engine->NumTexts, 1) << "the notice does not pile up";
}
} // namespace
