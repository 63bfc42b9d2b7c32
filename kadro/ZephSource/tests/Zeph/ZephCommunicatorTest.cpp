// The communicator: its layout and catalogues, what a say queues or refuses, loads
// before and after the first frame, the panel's slide and its whole cycle, and the
// panel, portrait and text it draws.
#include "ZephCommunicatorTest.h"

#include "ZephEngine.h"
#include "ZephScreenShot.h"
#include "ZephTestPlayer.h"
#include "ZephText.h"
#include "ZephTextPrinter.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace
{
using zeph_comm_test::FORTY_CHARACTERS;
using zeph_engine_test::COMMUNICATOR_COLOR;
using zeph_engine_test::IsColor;
using zeph_engine_test::PORTRAIT_DEFAULT_COLOR;

// Adds to the shared fixture the means to record the panel's offsets during one state, to compare
// them with a list, and to turn a failed assertion into its message so that a test can compare the
// text.
class ZephCommunicatorTest : public zeph_comm_test::CZephCommunicatorTest
{
protected:
    // The offsets after the frame calls that found the panel in that state.
    std::vector<float> OffsetsIn(int a_State, int a_Step)
    {
        // The state is read before the frame call and the offset after it, so the call that ends
        // the state still counts and its final offset is in the list. Frames before the state are
        // skipped. The first frame that finds a different state afterwards ends the loop, so one
        // more call has run by then. A state that does not come up within 100 frames gives an
        // empty or short list.
        std::vector<float> offsets;
        for (int i = 0; i < 100; ++i)
        {
            const int state = m_Communicator->GetState();
            Run(1, a_Step);
            if (state == a_State)
                offsets.push_back(m_Communicator->GetOffset());
            else if (!offsets.empty())
                break;
        }
        return offsets;
    }

    static void ExpectOffsets(const std::vector<float>& a_Offsets, const std::vector<float>& a_Expected)
    {
        // The sizes must match before the loop indexes both lists. A fatal assertion leaves only
        // this helper, so the calling test goes on after it.
        ASSERT_EQ(a_Offsets.size(), a_Expected.size());
        for (size_t i = 0; i < a_Offsets.size(); ++i)
            EXPECT_NEAR(a_Offsets[i], a_Expected[i], 0.001f) << i;
    }

    // The message of the assertion that the call fails, "none" when it passes.
    static std::string FailedMessage(const std::function<void()>& a_Call)
    {
        // Only the test assertion type is caught; another exception passes through and fails the
        // test.
        try
        {
            a_Call();
        }
        catch (const CWexTestAssertion& assertion)
        {
            return assertion.GetMessage();
        }
        return "none";
    }
};

// Text and portrait rectangles are kept as fractions of a 640 by 480 screen: a left edge of 160
// becomes 0.25 and a bottom of 90 becomes 0.1875. The font size is a fraction of the width, 24 /
// 640 = 0.0375. The panel's bottom and its pieces stay in pixels.
TEST_F(ZephCommunicatorTest, ConstructionReadsTheLayoutAndMakesTheBuiltInPortraits)
{
    if (!StartWith(Hud()))
        return;
    const SZephCommLayout& layout = m_Communicator->GetLayout();
    ASSERT_EQ(layout.Assets.size(), 1u);
    EXPECT_FLOAT_EQ(layout.Assets[0].ScreenBottom, 100.0f);
    EXPECT_EQ(layout.Assets[0].UV.Right, 8);
    EXPECT_FLOAT_EQ(layout.PopupTime, 500.0f);
    EXPECT_FLOAT_EQ(layout.Bottom, 100.0f);
    EXPECT_FLOAT_EQ(layout.Text.Left, 160.0f * 0.0015625f);
    EXPECT_FLOAT_EQ(layout.Portrait.Bottom, 90.0f * 0.0020833334f);
    EXPECT_FLOAT_EQ(layout.FontSize, 24.0f / 640.0f);
    EXPECT_TRUE(layout.FontAntialiased);
    EXPECT_EQ(m_Communicator->GetFadeTime(), 200);
    EXPECT_EQ(m_Communicator->GetOpenTime(), 200);
    EXPECT_EQ(m_Communicator->GetAnimator().GetTimePerCharacter(), 10);
    EXPECT_EQ(m_Communicator->GetAnimator().GetName(), "CommunicatorAnimator");

    // Portrait 0 is "default"; "Parkeer" has four frames of the same bitmap.
    ASSERT_EQ(m_Communicator->GetPortraitCount(), 2);
    EXPECT_EQ(m_Communicator->GetPortrait(0)->GetName(), "default");
    // The lookup ignores case, so the upper-case name finds the second portrait.
    EXPECT_EQ(m_Communicator->GetPortraitIndex("PARKEER"), 1);
    EXPECT_EQ(Portrait("Parkeer").GetFrameCount(), 4);
    // Equal frames mean that the built-in portraits share one bitmap instead of loading it again.
    EXPECT_EQ(Portrait("Parkeer").GetFrame(3), Portrait("default").GetFrame(0));
    EXPECT_TRUE(m_SubLevel->GetBitmapHasBeenAdded(Portrait("default").GetFrame(0)));
    EXPECT_EQ(m_Communicator->GetState(), CZephCommunicator::STATE_IDLE);
    EXPECT_FALSE(m_Communicator->GetVisible());

    // The text printer is made here, with its characters and its glyph sheet in the sub
    // level, and not in the first frame that opens the panel.
    ASSERT_NE(m_Communicator->GetTextPrinter(), nullptr);
    EXPECT_EQ(m_Communicator->GetTextPrinter()->GetCharacterCount(), 95 + 7 + 1) << "and the line break";

    // Without a running sound system each of the 23 voices is reported.
    EXPECT_EQ(Count("CZephCommunicator: Soundsystem not available") - m_ReportsBefore, 23u);
}

TEST_F(ZephCommunicatorTest, AnEmptyLayoutFileIsFilledWithTheDefaults)
{
    if (!StartWith(""))
        return;
    const SZephCommLayout& layout = m_Communicator->GetLayout();
    EXPECT_TRUE(layout.Assets.empty());
    EXPECT_EQ(layout.FontName, "Arial");
    EXPECT_FLOAT_EQ(layout.FontSize, 18.0f / 640.0f);
    EXPECT_FLOAT_EQ(layout.PopupTime, 0.0f);
    EXPECT_EQ(zeph_engine_test::IniValue(m_Game, "Settings/HUD.ini", "Communicator", "ASSETS"), "0");
    for (const char* key : {"POPUP_SPEED", "BOTTOM", "TEXTRECT_LEFT", "PORTRAITRECT_BOTTOM", "FONTSIZE"})
        EXPECT_NE(zeph_engine_test::IniValue(m_Game, "Settings/HUD.ini", "Communicator", key), "<none>")
            << key;
}

// The count is cut to the maximum of 64, so the pieces are numbered 0 to 63. Reading a missing key
// writes its default into the file, so a CommunicatorAsset64 section there would show that the
// loop had run one piece too far.
TEST_F(ZephCommunicatorTest, APieceCountOutOfRangeIsReportedAndBounded)
{
    if (!StartWith("[Communicator]\r\nASSETS=2147483647\r\n"))
        return;
    EXPECT_EQ(m_Communicator->GetLayout().Assets.size(), 64u);
    EXPECT_EQ(Count("Count out of range ( 0 <= value: [2147483647] <= max: 64 ) for setting ASSETS"), 2u)
        << "once for the room's player, once for the test's communicator";
    EXPECT_EQ(zeph_engine_test::IniValue(m_Game, "Settings/HUD.ini", "CommunicatorAsset64", "UVRECT_LEFT"),
              "<none>");
}

TEST_F(ZephCommunicatorTest, TheGameFindsTheCommunicatorOfTheCurrentSubLevelsPlayer)
{
    if (!StartWith(Hud()))
        return;
    // The room without its player (the player's tests find it through a real one).
    EXPECT_EQ(FailedMessage([] { CZephCommunicator::GetCommunicator(); }),
              "CZephCommunicator::GetCommunicator : No player found.");
    // With an empty pointer there is neither a sub level nor a player, and the message shows that
    // the sub level is checked first. ZephShowMessage goes through the same lookup and fails in
    // the same way.
    CZephApplication::Instance()->GetGame()->SetCurrentSubLevel(CZephGame::SubLevelPointer());
    EXPECT_EQ(FailedMessage([] { CZephCommunicator::GetCommunicator(); }),
              "CZephCommunicator::GetCommunicator : No sublevel found.");
    EXPECT_EQ(FailedMessage([] { ZephShowMessage(4, "", false); }),
              "CZephCommunicator::GetCommunicator : No sublevel found.");
}

TEST_F(ZephCommunicatorTest, SayQueuesAMessageOnceAndRefusesWhatItCannotShow)
{
    if (!StartWith(Hud()))
        return;
    // Counts below are compared with this starting value, so messages already in the catalogue do
    // not matter.
    const int messages = m_Communicator->GetMessageCount();
    // Disabled: refused, and no message is made.
    m_Communicator->SetEnabled(false);
    EXPECT_FALSE(m_Communicator->Say("Hello", "default", 0));
    EXPECT_FALSE(m_Communicator->SayText(4, "", false));
    EXPECT_EQ(m_Communicator->GetMessageCount(), messages);
    m_Communicator->SetEnabled(true);

    // An unknown portrait is reported; the message is made all the same.
    EXPECT_FALSE(m_Communicator->Say("Hello", "Nobody", 0));
    EXPECT_EQ(Count("CZephCommunicator: Portrait Nobody not preloaded!"), 1u);
    EXPECT_EQ(m_Communicator->GetMessageCount(), messages + 1);
    EXPECT_TRUE(Cells().empty());

    // Voice, message and portrait; the same say again queues nothing more.
    EXPECT_TRUE(m_Communicator->Say("Hello", "DEFAULT", 0));
    // A repeated say still returns true although nothing is added: the result tells that the
    // request was accepted, not that cells were queued. The two spellings of the portrait count as
    // the same say.
    EXPECT_TRUE(m_Communicator->Say("Hello", "default", 0));
    std::vector<std::string> kinds;
    for (const CZephCommCell* cell : Cells())
        kinds.push_back(cell->GetClassName());
    EXPECT_EQ(kinds, (std::vector<std::string>{"CZephCommSoundCell", "CZephCommMessageCell",
                                               "CZephCommPortraitCell"}));
    // No voice for a negative number; another portrait is another say.
    EXPECT_TRUE(m_Communicator->Say("Hello", "Parkeer", -1));
    // Three cells from the first say and two from this one, which has no voice cell.
    EXPECT_EQ(Cells().size(), 5u);
    // A game text's message the second time is refused.
    EXPECT_TRUE(m_Communicator->SayText(4, "", false));
    EXPECT_FALSE(m_Communicator->SayText(4, "", false));
    EXPECT_EQ(Cells().size(), 8u);
    // One lock is held for each say that was queued: Hello with the default portrait, Hello with
    // Parkeer, and the game text.
    EXPECT_EQ(m_Communicator->GetLocks().GetHeldCount(), 3);
    // A message without text is never queued.
    EXPECT_TRUE(m_Communicator->Say("Silence", "default", 0));
    // The message is in the catalogue with empty text, and the cell count stays at 8 even though
    // the say returned true.
    EXPECT_EQ(Message("Silence").GetText(), "");
    EXPECT_EQ(Cells().size(), 8u);
}

// Each queued say takes one lock, and 255 is the most that can be held at once. The different door
// names make each say a new one, since a repeated game text would be refused for being a repeat.
// The refused says must leave no cells behind, so the count stays at 255 * 3 = 765.
TEST_F(ZephCommunicatorTest, ASayBeyond255WaitingMessagesIsRefusedAndReported)
{
    if (!StartWith(Hud()))
        return;
    for (int i = 0; i < 255; ++i)
        ASSERT_TRUE(m_Communicator->SayText(4, WexFormat("door%d", i), false)) << i;
    EXPECT_FALSE(m_Communicator->SayText(4, "door255", false));
    EXPECT_FALSE(m_Communicator->Say("Hello", "default", 0));
    EXPECT_EQ(Count("CZephCommunicator: Too many messages waiting; 'DoorWontOpen:door255:FALSE' is not said"),
              1u);
    EXPECT_EQ(Count("Too many messages waiting; 'Hello' is not said"), 1u);
    EXPECT_EQ(m_Communicator->GetLocks().GetHeldCount(), 255);
    EXPECT_EQ(Cells().size(), 255u * 3u);
}

TEST_F(ZephCommunicatorTest, RequestOpenNeedsAMessageInTheCatalogue)
{
    if (!StartWith(Hud()))
        return;
    m_Communicator->RequestOpen();
    EXPECT_FALSE(m_Communicator->GetOpenRequest());
    // A message refused for want of text is still in the catalogue, but nothing is
    // queued: the panel drops the request and stays idle.
    m_Communicator->Say("Silence", "default", 0);
    m_Communicator->RequestOpen();
    EXPECT_TRUE(m_Communicator->GetOpenRequest());
    // The request is only recorded when it is made; the next frame call looks at the queue, finds
    // it empty and drops the request.
    Run(1, 40);
    EXPECT_FALSE(m_Communicator->GetOpenRequest());
    EXPECT_EQ(m_Communicator->GetState(), CZephCommunicator::STATE_IDLE);
}

TEST_F(ZephCommunicatorTest, LoadsAreRefusedAfterTheFirstFrameCall)
{
    if (!StartWith(Hud()))
        return;
    m_Communicator->LoadPortrait("King", "PortraitKing0001.bmp");
    // A second load under the same name adds a frame to the portrait instead of replacing it.
    m_Communicator->LoadPortrait("King", "PortraitKing0002.bmp");
    EXPECT_EQ(Portrait("King").GetFrameCount(), 2);
    // A script's file name outside the bitmaps folder loads nothing.
    m_Communicator->LoadPortrait("Queen", "..\\PortraitKing0001.bmp");
    EXPECT_EQ(m_Communicator->FindPortrait("Queen"), -1);

    // The first frame call ends the loading phase, so the loads above must come before it.
    Run(1, 40);
    EXPECT_TRUE(m_Communicator->GetInitialized());
    // Taken after the frame call and before the refused load. An unchanged count later shows that
    // PreloadSound turns back before it asks for the sound system, which would have been reported
    // once more.
    const size_t soundReports = Count("Soundsystem not available");
    m_Communicator->LoadPortrait("Queen", "PortraitKing0003.bmp");
    m_Communicator->LoadPortrait("King", "PortraitKing0003.bmp");
    m_Communicator->PreloadSound("empty.wav");
    EXPECT_EQ(Count("Trying to load portrait 'Queen' after initialization."), 1u);
    EXPECT_EQ(Count("Trying to load portrait 'King' after initialization."), 1u);
    EXPECT_EQ(Count("Trying to load sound 'empty.wav' after initialization."), 1u);
    EXPECT_EQ(Count("Soundsystem not available"), soundReports);
    EXPECT_EQ(m_Communicator->FindPortrait("Queen"), -1);
    EXPECT_EQ(Portrait("King").GetFrameCount(), 2);

    // The animation can still be set; an unknown name is reported.
    m_Communicator->SetPortraitAnimation("king", true, CPAT_LOOP, 0.25f);
    EXPECT_EQ(Portrait("King").GetType(), CPAT_LOOP);
    EXPECT_FALSE(Portrait("King").GetRandomSkip());
    EXPECT_FLOAT_EQ(Portrait("King").GetFrameTime(), 0.25f);
    m_Communicator->SetPortraitAnimation("Nobody", true, CPAT_LOOP, 0.25f);
    EXPECT_EQ(Count("Unknown portrait 'Nobody'!"), 1u);
}

// One pop-up time in milliseconds with the panel offsets expected at steps of 100 ms. Offset 0 is
// the panel in place and -100 is the panel fully away. With 500 ms each step moves it by a fifth
// of 100, so the values go by 20; the first one is still the starting offset, which makes six
// values rather than five.
struct SSlideCase
{
    int PopupSpeed;
    std::vector<float> Up;
    std::vector<float> Down;
};

class ZephCommunicatorSlideTest : public ZephCommunicatorTest,
                                  public ::testing::WithParamInterface<SSlideCase>
{
};

TEST_P(ZephCommunicatorSlideTest, ThePanelSlidesOverThePopUpTime)
{
    const SSlideCase& test = GetParam();
    if (!StartWith(Hud(test.PopupSpeed), 0.0f, 0.0f, 0.0f))
        return;
    ASSERT_TRUE(m_Communicator->Say("Hello", "default", -1));
    m_Communicator->RequestOpen();
    // This runs the frames up to and just past the end of the slide, which is why the panel is
    // already open in the next check. The second call for the way down first passes through the
    // states in between without recording them.
    ExpectOffsets(OffsetsIn(CZephCommunicator::STATE_SLIDING_UP, 100), test.Up);
    EXPECT_EQ(m_Communicator->GetState(), CZephCommunicator::STATE_OPEN);
    EXPECT_TRUE(m_Communicator->GetVisible());
    ExpectOffsets(OffsetsIn(CZephCommunicator::STATE_SLIDING_DOWN, 100), test.Down);
    EXPECT_EQ(m_Communicator->GetState(), CZephCommunicator::STATE_IDLE);
    EXPECT_FALSE(m_Communicator->GetVisible());
}

// Below 1 ms the panel is there at once instead of dividing by zero.
INSTANTIATE_TEST_SUITE_P(
    PopUpTimes, ZephCommunicatorSlideTest,
    ::testing::Values(SSlideCase{500, {-100, -80, -60, -40, -20, 0}, {0, -20, -40, -60, -80, -100}},
                      SSlideCase{0, {0}, {-100}}));

TEST_F(ZephCommunicatorTest, ABriefingSaidBeforeTheFirstFrameShowsItsTextAndThePanelCloses)
{
    if (!StartWith(Hud()))
        return;
    ASSERT_TRUE(m_Communicator->Say("Briefing", "default", -1));
    m_Communicator->RequestOpen();
    // The reference is used until after the panel has closed, which works because the message
    // stays in the catalogue when its cells are gone.
    const CZephCommMessage& briefing = Message("Briefing");
    std::vector<int> states;
    float highest = 0.0f;
    int framesShown = 0;
    // The idle test looks at the recorded states, so the loop also runs while the list is still
    // empty. The limit of 200 frames keeps a panel that does not close from hanging the test.
    for (int frame = 0; frame < 200 && (states.empty() || states.back() != CZephCommunicator::STATE_IDLE);
         ++frame)
    {
        Run(1, 40);
        const int state = m_Communicator->GetState();
        // A state is listed only when it differs from the last one, so the expected run from 1 to
        // 8 shows that none is skipped or entered twice.
        if (states.empty() || states.back() != state)
            states.push_back(state);
        if (state != CZephCommunicator::STATE_OPEN)
        {
            EXPECT_EQ(briefing.GetAlpha(), 0.0f) << "the text waits for the open panel";
        }
        highest = std::max(highest, briefing.GetAlpha());
        // Adds one for a frame at full alpha. The text takes 13 * 10 = 130 ms, which at 40 ms a
        // frame is a little over three frames, hence at least four below.
        framesShown += briefing.GetAlpha() == 255.0f;
    }
    EXPECT_EQ(states, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(highest, 255.0f);
    // Thirteen characters of 10 ms: fully shown from the show's start until it is over.
    EXPECT_GE(framesShown, 4);
    EXPECT_EQ(briefing.GetAlpha(), 0.0f);
    // Closing must empty the cells and the queue and release the lock; a lock left behind would
    // make the repeated say below add nothing.
    EXPECT_EQ(Animation().GetCellCount(), 0);
    EXPECT_EQ(m_Communicator->GetAnimator().GetQueueCount(), 0);
    EXPECT_EQ(m_Communicator->GetLocks().GetCurrentLockID(), 0);
    // After the close the same message may be said again.
    EXPECT_TRUE(m_Communicator->Say("Briefing", "default", -1));
    // A message and a portrait cell; the negative number leaves out the voice.
    EXPECT_EQ(Cells().size(), 2u);
}

TEST_F(ZephCommunicatorTest, ThePanelPortraitAndTextAreDrawnOnlyAsFarAsTheyAreShown)
{
    if (!StartWith(Hud()))
        return;
    const auto frame = [&]
    {
        EXPECT_TRUE(m_Engine->BeginFrame());
        m_Communicator->Render(*m_Engine);
        EXPECT_TRUE(m_Engine->EndFrame());
    };
    // Hidden while idle: the world shows where the panel would be.
    frame();
    // This pixel lies inside the panel's resting place, so the panel's colour here would mean that
    // it is drawn while idle.
    EXPECT_FALSE(IsColor(ScreenPixel(320, 2), COMMUNICATOR_COLOR));

    ASSERT_TRUE(m_Communicator->Say("Hello", "default", -1));
    m_Communicator->RequestOpen();
    // Half way up the panel lies 50 rows below its place, over the world, not above it.
    for (int i = 0; i < 100 && !(m_Communicator->GetState() == CZephCommunicator::STATE_SLIDING_UP &&
                                 m_Communicator->GetOffset() >= -50.0f);
         ++i)
        Run(1, 50);
    // A step of 50 ms out of 500 moves the panel by 10, so the loop meets -50 exactly and does not
    // step over it.
    ASSERT_FLOAT_EQ(m_Communicator->GetOffset(), -50.0f);
    frame();
    // At rest the panel covers rows 0 to 100, and an offset of -50 moves it to rows 50 to 150. The
    // pixels are taken 5 rows inside and outside each edge.
    EXPECT_FALSE(IsColor(ScreenPixel(320, 5), COMMUNICATOR_COLOR));
    EXPECT_FALSE(IsColor(ScreenPixel(320, 45), COMMUNICATOR_COLOR));
    EXPECT_TRUE(IsColor(ScreenPixel(320, 55), COMMUNICATOR_COLOR));
    EXPECT_TRUE(IsColor(ScreenPixel(320, 145), COMMUNICATOR_COLOR));
    EXPECT_FALSE(IsColor(ScreenPixel(320, 155), COMMUNICATOR_COLOR));
    EXPECT_EQ(Message("Hello").GetAlpha(), 0.0f);

    // Fully shown: the panel, the default portrait over it, the text in white.
    for (int i = 0; i < 100 && Message("Hello").GetAlpha() < 255.0f; ++i)
        Run(1, 20);
    // The text alpha ended the loop, so this fails only if 100 frames were not enough; drawing
    // before full alpha would blend the colours compared below.
    ASSERT_EQ(Message("Hello").GetAlpha(), 255.0f);
    ASSERT_EQ(Portrait("default").GetAlpha(), 255.0f);
    frame();
    EXPECT_TRUE(IsColor(ScreenPixel(320, 95), COMMUNICATOR_COLOR));
    EXPECT_TRUE(IsColor(ScreenPixel(70, 50), PORTRAIT_DEFAULT_COLOR));
    // The text lies over the panel in the printer's colour.
    int text = 0;
    // Counts the pixels in the text area that no longer have the panel's colour. The lower bound
    // of 40 asks only that something was printed, whatever shapes the font gives its letters.
    for (int y = 15; y < 85; ++y)
        for (int x = 160; x < 620; ++x)
            text += !IsColor(ScreenPixel(x, y), COMMUNICATOR_COLOR);
    EXPECT_GT(text, 40) << "the text is drawn";
    // A spot inside the same area but away from the short text keeps the panel's colour, so the
    // count above does not come from a filled block.
    EXPECT_TRUE(IsColor(ScreenPixel(600, 80), COMMUNICATOR_COLOR));
    ASSERT_NE(m_Communicator->GetTextPrinter(), nullptr);
    EXPECT_EQ(m_Communicator->GetTextPrinter()->GetCharacterCount(), 95 + 7 + 1) << "and the line break";
    // The picture is written only when the environment variable names a folder, so a normal run
    // leaves no file.
    if (const char* folder = std::getenv("KADRO_TEST_SHOTS"))
    {
        EXPECT_TRUE(zeph_testing::WriteFramePng(m_Host->GetLastFrame(),
                                                std::filesystem::path(folder) / "communicator.png"));
    }
}
TEST_F(ZephCommunicatorTest, LettersOutsideThePrintersSetAreShownAsBlanksAndReportedOnce)
{
    if (!StartWith(Hud()))
        return;
    const char* shots = std::getenv("KADRO_TEST_SHOTS");
    // The message is said and shown twice, so that a report made again on the second showing would
    // raise the counts checked below above 1.
    for (int say = 0; say < 2; ++say)
    {
        ASSERT_TRUE(m_Communicator->Say("Strange", "default", -1));
        m_Communicator->RequestOpen();
        // The panel is still idle before the first frame call handles the request, so the first
        // pass must run regardless of the state.
        for (int i = 0; i < 200 && (i == 0 || m_Communicator->GetState() != CZephCommunicator::STATE_IDLE);
             ++i)
        {
            Run(1, 40);
            EXPECT_TRUE(m_Engine->BeginFrame());
            m_Communicator->Render(*m_Engine);
            EXPECT_TRUE(m_Engine->EndFrame());
            // Each fully shown frame of the first round overwrites the same file, so the last of
            // them remains.
            if (shots && say == 0 && Message("Strange").GetAlpha() == 255.0f)
            {
                EXPECT_TRUE(zeph_testing::WriteFramePng(
                    m_Host->GetLastFrame(), std::filesystem::path(shots) / "communicator-blanks.png"));
            }
        }
        EXPECT_EQ(m_Communicator->GetState(), CZephCommunicator::STATE_IDLE);
    }
    // The codes are printed as signed characters, so a byte above 127 appears as a negative
    // number: -21 is byte 235.
    for (const int code : {-21, 9, -17, -24})
        EXPECT_EQ(
            Count(WexFormat("Character %d is not in the text printer; a blank is printed instead.", code)),
            1u)
            << code;
    ASSERT_NE(m_Communicator->GetTextPrinter(), nullptr);
    EXPECT_EQ(m_Communicator->GetTextPrinter()->GetCharacterCount(), 95 + 7 + 1) << "nothing added for them";
}

// With fonts switched off no printer is made, but the message still goes through its fade and
// reaches full alpha, so the panel's cycle does not depend on the printer. Render has to cope with
// the null printer.
TEST_F(ZephCommunicatorTest, WithoutFontsThePanelShowsEverythingButTheText)
{
    if (!StartWith(Hud(), 0.0f, 0.0f, 0.01f, "DebugSkipFonts=1\r\n"))
        return;
    ASSERT_TRUE(m_Communicator->Say("Hello", "default", -1));
    m_Communicator->RequestOpen();
    ASSERT_TRUE(RunUntilState(CZephCommunicator::STATE_OPEN, 40));
    // The text starts only once the panel is open, so these frames bring it to full alpha.
    Run(2, 40);
    ASSERT_EQ(Message("Hello").GetAlpha(), 255.0f);
    EXPECT_EQ(m_Communicator->GetTextPrinter(), nullptr);
    ASSERT_TRUE(m_Engine->BeginFrame());
    m_Communicator->Render(*m_Engine);
    ASSERT_TRUE(m_Engine->EndFrame());
    // This point lies in the text area and shows the bare panel.
    EXPECT_TRUE(IsColor(ScreenPixel(200, 30), COMMUNICATOR_COLOR));
    EXPECT_TRUE(IsColor(ScreenPixel(70, 50), PORTRAIT_DEFAULT_COLOR));
}
} // namespace
