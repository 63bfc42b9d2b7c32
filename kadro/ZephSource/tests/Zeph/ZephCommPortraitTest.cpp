// The communicator's portraits: frames known to the sub level being played, the steps of
// each animation type, opacity and drawing of the current frame.
#include "ZephCommTest.h"

#include "WexFormat.h"
#include "ZephBitmapMgr.h"
#include "ZephCommPortrait.h"

#include "crt/Rand.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace
{
using zeph_comm_test::BLUE;
using zeph_comm_test::RED;
using BitmapPointer = CZephCommPortrait::BitmapPointer;

// The expression and message of the assertion that the call fails, "none" when it passes.
std::pair<std::string, std::string> FailedAssertion(const std::function<void()>& a_Call)
{
    // A failed engine assertion arrives here as an exception. Other exceptions pass through and
    // fail the test.
    try
    {
        a_Call();
    }
    catch (const CWexTestAssertion& assertion)
    {
        return {assertion.GetExpression(), assertion.GetMessage()};
    }
    return {"none", "none"};
}

// Works on portraits made from the bitmaps that the base fixture writes, where frames 1 and 3 are
// red and frame 2 is blue. Start must have succeeded before King or Frame is used, because loading
// needs the engine, and the sub level current at that moment decides where the frames are
// registered.
class ZephCommPortraitTest : public zeph_comm_test::CZephCommTest
{
protected:
    // The portrait "King" of frames 1 to a_Frames.
    std::unique_ptr<CZephCommPortrait> King(int a_Frames) const
    {
        // The constructor takes the first frame, so the loop begins at 2. Frame numbers start at 1
        // but indexes at 0: frame 3 has index 2.
        auto portrait = std::make_unique<CZephCommPortrait>("King", Frame(1));
        for (int number = 2; number <= a_Frames; ++number)
            portrait->AddBitmap(Frame(number));
        return portrait;
    }

    static BitmapPointer Frame(int a_Number)
    {
        return ZephLoadPortraitBitmap(ZephMakePortraitFileName("King", a_Number));
    }

    // The frames shown after each of a_Steps steps.
    static std::vector<int> Steps(CZephCommPortrait& a_Portrait, int a_Steps)
    {
        // The index before the first step is not recorded. Index, direction and type stay in the
        // portrait, so a second call goes on where the first ended.
        std::vector<int> shown;
        for (int i = 0; i < a_Steps; ++i)
        {
            a_Portrait.NextFrame();
            shown.push_back(a_Portrait.GetAnimIndex());
        }
        return shown;
    }
};

TEST_F(ZephCommPortraitTest, FramesKeepTheirOrderAndJoinTheCurrentSubLevelOnce)
{
    if (!Start())
        return;
    EXPECT_EQ(ZephMakePortraitFileName("King", 1), "PortraitKing0001.bmp");
    const auto portrait = King(3);
    ASSERT_EQ(portrait->GetFrameCount(), 3);
    for (int i = 0; i < 3; ++i)
    {
        // Index 0 holds PortraitKing0001.bmp, the number being padded to four digits.
        EXPECT_EQ(portrait->GetFrame(i)->GetName(), ZephMakePortraitFileName("King", i + 1));
        EXPECT_TRUE(m_SubLevel->GetBitmapHasBeenAdded(portrait->GetFrame(i)));
    }
    // A frame the world holds already is not added again (a second add would assert).
    portrait->AddBitmap(Frame(2));
    // The repeated frame still counts as a frame of the portrait; just its registration with the
    // sub level is skipped.
    EXPECT_EQ(portrait->GetFrameCount(), 4);
    EXPECT_EQ(portrait->GetAnimIndex(), 0);
    EXPECT_EQ(portrait->GetType(), CPAT_PINGPONG);
    EXPECT_FLOAT_EQ(portrait->GetFrameTime(), 0.05f);
    EXPECT_TRUE(portrait->GetRandomSkip());
    EXPECT_TRUE(portrait->GetIsForward());
    EXPECT_EQ(portrait->GetAlpha(), 0.0f);
}

TEST_F(ZephCommPortraitTest, WithoutCurrentSubLevelNothingIsRegistered)
{
    if (!Start())
        return;
    // Must come before King, since frames are registered while the portrait is being built.
    CZephApplication::Instance()->GetGame()->SetCurrentSubLevel(CZephGame::SubLevelPointer());
    const auto portrait = King(2);
    EXPECT_FALSE(portrait->GetFrame(0)->GetIsAddedToWorld());
    EXPECT_FALSE(portrait->GetFrame(1)->GetIsAddedToWorld());
    // A null frame is kept and never registered.
    ZephMakeSubLevelCurrentForTests(m_SubLevel);
    // A sub level is current again, so it is the null check that keeps this frame from being
    // registered, not a missing sub level.
    portrait->AddBitmap(BitmapPointer());
    EXPECT_EQ(portrait->GetFrameCount(), 3);
}

TEST_F(ZephCommPortraitTest, ScriptNamesOutsideTheBitmapsFolderAreRefused)
{
    if (!Start())
        return;
    // One name for each way out of the folder: a backslash, a slash, a drive letter and the parent
    // folder itself.
    for (const char* name :
         {"..\\PortraitKing0001.bmp", "Levels/PortraitKing0001.bmp", "C:PortraitKing0001.bmp", ".."})
    {
        SCOPED_TRACE(name);
        EXPECT_TRUE(ZephLoadPortraitBitmap(name).IsNull());
        EXPECT_NE(
            ErrorLog().find(WexFormat("Portrait bitmap '%s' is not a file of the bitmaps folder", name)),
            std::string::npos);
    }
    // The file does exist in the bitmaps folder, so finding it here would mean that a refused name
    // had been loaded by its last part.
    EXPECT_TRUE(m_Engine->GetBitmapMgr()->FindBitmap("PortraitKing0001.bmp").IsNull());
    // The portrait name goes into the file name, so a name with a separator is refused.
    EXPECT_TRUE(ZephLoadPortraitBitmap(ZephMakePortraitFileName("../King", 1)).IsNull());
}

TEST_F(ZephCommPortraitTest, SequentialStepsOfEachTypeOverThreeFrames)
{
    if (!Start())
        return;
    struct SCase
    {
        int Type;
        std::vector<int> Shown;
        int TypeAfter;
    };
    // Ping-pong spends one step on turning, so an end frame shows twice: 1, 2, 2, 1, 0, 0, 1. Loop
    // goes from 2 straight to 0. Once stays on 2 in its third step and sets the type to CPAT_NONE,
    // after which another step would assert, so its list ends there.
    const SCase cases[] = {
        {CPAT_PINGPONG, {1, 2, 2, 1, 0, 0, 1}, CPAT_PINGPONG},
        {CPAT_LOOP, {1, 2, 0, 1, 2, 0, 1}, CPAT_LOOP},
        {CPAT_ONCE, {1, 2, 2}, CPAT_NONE},
    };
    for (const SCase& test : cases)
    {
        SCOPED_TRACE(test.Type);
        // A new portrait for each case, since index, direction and type would carry over from the
        // last one.
        const auto portrait = King(3);
        // The first argument asks for sequential steps, which turns the random skip off.
        portrait->SetAnimation(true, test.Type, 0.1f);
        EXPECT_FALSE(portrait->GetRandomSkip());
        EXPECT_FLOAT_EQ(portrait->GetFrameTime(), 0.1f);
        EXPECT_EQ(Steps(*portrait, static_cast<int>(test.Shown.size())), test.Shown);
        EXPECT_EQ(portrait->GetType(), test.TypeAfter);
    }
}

TEST_F(ZephCommPortraitTest, AFrameTimeThatIsNoTimeIsReportedAndClamped)
{
    if (!Start())
        return;
    // Times are kept within 0 and 1000000. Infinity goes to the upper limit, NaN to 0.
    const struct
    {
        float m_Given;
        float m_Kept;
    } cases[] = {{-0.5f, 0.0f},
                 {1e30f, 1000000.0f},
                 {std::numeric_limits<float>::infinity(), 1000000.0f},
                 {std::nanf(""), 0.0f}};
    for (const auto& test : cases)
    {
        const auto portrait = King(2);
        portrait->SetAnimation(true, CPAT_LOOP, test.m_Given);
        EXPECT_EQ(portrait->GetFrameTime(), test.m_Kept) << test.m_Given;
    }
    const std::string log = ErrorLog();
    size_t reports = 0;
    // Searching on from one past the last hit counts the reports, which must be one for each case.
    for (size_t at = log.find("CZephCommPortrait::SetAnimation : Invalid frame time");
         at != std::string::npos;
         at = log.find("CZephCommPortrait::SetAnimation : Invalid frame time", at + 1))
        ++reports;
    EXPECT_EQ(reports, std::size(cases));
    // The limit itself is valid, so the log must stay exactly as it was.
    King(2)->SetAnimation(true, CPAT_LOOP, 1000000.0f);
    EXPECT_EQ(ErrorLog(), log) << "the longest time is a time";
}

TEST_F(ZephCommPortraitTest, BackwardEndsAndTypesThatMayNotStep)
{
    if (!Start())
        return;
    const auto portrait = King(3);
    // Ping-pong turned backward at the last frame, then looping backward wraps to it.
    portrait->SetAnimation(true, CPAT_PINGPONG, 0.05f);
    // The third step shows frame 2 again because it only turns the direction to backward.
    EXPECT_EQ(Steps(*portrait, 3), (std::vector<int>{1, 2, 2}));
    portrait->SetAnimation(true, CPAT_LOOP, 0.05f);
    // SetAnimation keeps index and direction, so the loop starts at 2 and runs backward: 1, 0,
    // then around to 2, then 1.
    EXPECT_EQ(Steps(*portrait, 4), (std::vector<int>{1, 0, 2, 1}));
    // Once backward stops at frame 0; the direction stays as it was.
    portrait->SetAnimation(true, CPAT_ONCE, 0.05f);
    // Starts from index 1: the first step reaches 0, the second stays there and ends the
    // animation.
    EXPECT_EQ(Steps(*portrait, 2), (std::vector<int>{0, 0}));
    EXPECT_FALSE(portrait->GetIsForward());
    EXPECT_EQ(portrait->GetType(), CPAT_NONE);

    EXPECT_EQ(FailedAssertion([&] { portrait->NextFrame(); }),
              std::make_pair(std::string("false"), std::string("Illegal type here (CPAT_NONE)!")));
    // SetAnimation takes an unknown type without asserting; the failure comes at the next step.
    portrait->SetAnimation(true, 7, 0.05f);
    portrait->SetAnimIndex(0);
    EXPECT_EQ(FailedAssertion([&] { portrait->NextFrame(); }).second, "Unknown type 7!");
}

TEST_F(ZephCommPortraitTest, RandomSkipStepsOneOrTwoFrames)
{
    if (!Start())
        return;
    const auto portrait = King(2);
    portrait->SetAnimation(false, CPAT_LOOP, 0.05f);
    EXPECT_TRUE(portrait->GetRandomSkip());
    // The skips come from the run's random sequence: an even draw skips a frame, and two
    // frames forward wrap to frame 0.
    crt::srand(7);
    std::vector<int> expected;
    // One draw is expected for each step. An even draw moves two frames, 0 to 2, which wraps to 0;
    // an odd one moves to 1.
    for (int i = 0; i < 64; ++i)
        expected.push_back(crt::rand() % 2 == 0 ? 0 : 1);
    // The same seed again, so that NextFrame draws the numbers the expected list was made from.
    crt::srand(7);
    std::vector<int> shown;
    for (int i = 0; i < 64; ++i)
    {
        // Back to frame 0 before each step, so the index after it shows the size of that step
        // alone.
        portrait->SetAnimIndex(0);
        portrait->NextFrame();
        shown.push_back(portrait->GetAnimIndex());
    }
    EXPECT_EQ(shown, expected);
    // Both outcomes must occur, or a step of constant size could pass for a random one.
    EXPECT_NE(std::count(shown.begin(), shown.end(), 0), 0);
    EXPECT_NE(std::count(shown.begin(), shown.end(), 1), 0);
}

TEST_F(ZephCommPortraitTest, AlphaIsClampedAndTheCurrentFrameIsDrawn)
{
    if (!Start())
        return;
    const auto portrait = King(2);
    for (const auto& [given, stored] : std::vector<std::pair<float, float>>{
             {300.0f, 255.0f}, {-5.0f, 0.0f}, {127.5f, 127.5f}, {std::nanf(""), 0.0f}, {255.0f, 255.0f}})
    {
        portrait->SetAlpha(given);
        EXPECT_EQ(portrait->GetAlpha(), stored) << given;
    }
    // Full opacity, so the frame's own colour reaches the screen unmixed.
    portrait->SetAlpha(255.0f);
    for (const auto& [index, color] : {std::pair{0, RED}, std::pair{1, BLUE}})
    {
        portrait->SetAnimIndex(index);
        ASSERT_TRUE(m_Engine->BeginFrame());
        // The rectangle is the whole screen, so its centre pixel 320, 240 shows the frame.
        portrait->Draw(*m_Engine, 0.0f, 1.0f, 0.0f, 1.0f);
        ASSERT_TRUE(m_Engine->EndFrame());
        EXPECT_TRUE(zeph_engine_test::IsColor(ScreenPixel(320, 240), color)) << index;
    }
    // One past the last index of two frames. SetAnimIndex takes it, and Draw is where the range is
    // checked.
    portrait->SetAnimIndex(2);
    EXPECT_EQ(FailedAssertion([&] { portrait->Draw(*m_Engine, 0.0f, 1.0f, 0.0f, 1.0f); }),
              std::make_pair(std::string("(m_AnimIndex>=0) && (m_AnimIndex<m_Bitmaps.Count())"),
                             std::string("!(0 <= m_AnimIndex (2) < m_Bitmaps.Count() (2)")));
}
} // namespace
