// The communicator's animator and cells: where each message's cells lie on the time
// line, which says are refused, the fades, a portrait that stays between two messages,
// the voice's start and the portrait's frames.
#include "ZephCommunicatorTest.h"

#include "ZephCommMessageCell.h"
#include "ZephCommPortraitCell.h"
#include "ZephCommSoundCell.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace
{
using zeph_comm_test::FORTY_CHARACTERS;

class ZephCommAnimatorTest : public zeph_comm_test::CZephCommunicatorTest
{
protected:
    // Returns false when the communicator cannot be started, and the tests then end early. The
    // three pictures are loaded under one name and become the frames 0 to 2 of a single portrait,
    // which the animation test below relies on.
    bool StartWithKing(float a_FadeTime, float a_CharPrintTime)
    {
        if (!StartWith(Hud(), a_FadeTime, 0.2f, a_CharPrintTime))
            return false;
        for (int frame = 1; frame <= 3; ++frame)
            m_Communicator->LoadPortrait("King", ZephMakePortraitFileName("King", frame));
        return true;
    }
};

TEST_F(ZephCommAnimatorTest, FortyCharactersStartTheNextMessage4400MillisecondsLater)
{
    if (!StartWithKing(0.2f, 0.1f))
        return;
    ASSERT_EQ(std::string(FORTY_CHARACTERS).length(), 40u);
    // The 0 gives this message a voice, while the -1 of the next one gives none. That makes three
    // cells here, for voice, message and portrait, and two for "Hello", five in all.
    ASSERT_TRUE(m_Communicator->Say("Forty", "default", 0));
    ASSERT_TRUE(m_Communicator->Say("Hello", "King", -1));
    const std::vector<CZephCommCell*> cells = Cells();
    ASSERT_EQ(cells.size(), 5u);
    std::vector<int> starts;
    for (const CZephCommCell* cell : cells)
        starts.push_back(cell->GetStartTime());
    // 40 characters at 0.1 seconds take 4000 ms, and 400 ms are added before the next message may
    // start. The cells of one message share its start.
    EXPECT_EQ(starts, (std::vector<int>{0, 0, 0, 4400, 4400}));
    EXPECT_EQ(cells[0]->GetDuration(), 4000);
    EXPECT_EQ(cells[3]->GetDuration(), 1100);
    // The same rule once more: start 4400, duration 1100 and again 400 ms.
    EXPECT_EQ(m_Communicator->GetAnimator().GetNextStartTime(), 4400 + 1100 + 400);
    EXPECT_EQ(cells[0]->GetLockID(), 0);
    EXPECT_EQ(cells[3]->GetLockID(), 1);
    // The voice and the message live until done; the portrait fires in every frame.
    EXPECT_EQ(cells[0]->GetLifeTime(), ZEPHTIME_NONE);
    EXPECT_EQ(cells[1]->GetLifeTime(), ZEPHTIME_NONE);
    EXPECT_EQ(cells[2]->GetLifeTime(), ZEPHTIME_NONE);
    EXPECT_EQ(cells[2]->GetFrameCallDelay(), 0);
    // The first portrait stays into the second message, which shows its own at once.
    const auto* first = dynamic_cast<CZephCommPortraitCell*>(cells[2]);
    const auto* second = dynamic_cast<CZephCommPortraitCell*>(cells[4]);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(first->GetFadeIn());
    EXPECT_FALSE(first->GetFadeOut());
    EXPECT_FALSE(second->GetFadeIn());
    EXPECT_TRUE(second->GetFadeOut());
    EXPECT_EQ(dynamic_cast<CZephCommSoundCell*>(cells[0])->GetSoundFileName(), "empty.wav");
}

TEST_F(ZephCommAnimatorTest, AMessageIsQueuedNoMoreOftenThanItsSayLimit)
{
    if (!StartWithKing(0.2f, 0.01f))
        return;
    // Uses one of King's pictures again, since only a fourth portrait name is needed here.
    m_Communicator->LoadPortrait("Queen", ZephMakePortraitFileName("King", 2));
    CZephCommAnimator& animator = m_Communicator->GetAnimator();
    // Text 7, a find, may be said three times; each portrait makes it another say.
    CZephCommMessage& found = *m_Communicator->GetMessage(m_Communicator->AddTextMessage(7, "", false));
    ASSERT_EQ(found.GetSayLimit(), 3);
    std::vector<bool> answers;
    // The text stays the same and only the portrait changes, so none of these is refused as a
    // repeat. The fourth is refused by the limit alone, and neither the say count nor the queue
    // grows for it.
    for (const char* portrait : {"default", "Parkeer", "King", "Queen"})
        answers.push_back(animator.AddMessage(&found, &Portrait(portrait), ""));
    EXPECT_EQ(answers, (std::vector<bool>{true, true, true, false}));
    EXPECT_EQ(found.GetSayCount(), 3);
    EXPECT_EQ(animator.GetQueueCount(), 3);
    // A message without a limit is not counted.
    CZephCommMessage& hello = *m_Communicator->GetMessage(m_Communicator->AddNamedMessage("Hello"));
    EXPECT_TRUE(animator.AddMessage(&hello, &Portrait("King"), "empty.wav"));
    // The same message, portrait and voice are already queued, so this is refused even without a
    // limit. Another voice, as in the next line, makes it a different say.
    EXPECT_FALSE(animator.AddMessage(&hello, &Portrait("King"), "empty.wav"));
    EXPECT_TRUE(animator.AddMessage(&hello, &Portrait("King"), ""));
    EXPECT_EQ(hello.GetSayCount(), 0);
}

TEST_F(ZephCommAnimatorTest, ThePortraitStaysBetweenTwoMessagesAndTheLastOneFadesOut)
{
    if (!StartWithKing(0.1f, 0.01f))
        return;
    ASSERT_TRUE(m_Communicator->Say("Hello", "King", 0));
    ASSERT_TRUE(m_Communicator->Say("Briefing", "default", -1));
    m_Communicator->RequestOpen();
    // The cells are fetched before the first frame runs, while the order voice, message, portrait
    // is still known.
    auto* voice = dynamic_cast<CZephCommSoundCell*>(Cells()[0]);
    auto* firstPortrait = dynamic_cast<CZephCommPortraitCell*>(Cells()[2]);
    ASSERT_NE(voice, nullptr);
    ASSERT_NE(firstPortrait, nullptr);

    bool helloShown = false;
    bool briefingStarted = false;
    bool refusedWhileFading = false;
    std::vector<float> portraitAfterHello;
    std::set<float> briefingAlphas;
    // The frame limit ends the loop even if the closing state is never reached; the checks after
    // it then fail instead of the test hanging.
    for (int frame = 0; frame < 300 && m_Communicator->GetState() != CZephCommunicator::STATE_START_CLOSING;
         ++frame)
    {
        Run(1, 20);
        const CZephCommPortrait& shown =
            *m_Communicator->GetPortrait(m_Communicator->GetCurrentPortraitIndex());
        helloShown = helloShown || Message("Hello").GetAlpha() == 255.0f;
        briefingStarted = briefingStarted || Message("Briefing").GetAlpha() > 0.0f;
        // Collects the time from "Hello" at full opacity until "Briefing" begins to show, which
        // includes the whole fade-out of "Hello".
        if (helloShown && !briefingStarted)
            portraitAfterHello.push_back(shown.GetAlpha());
        if (briefingStarted)
            briefingAlphas.insert(Message("Briefing").GetAlpha());
        // The first portrait passes through this state although it keeps its opacity. From then on
        // SetFadeOut answers false, so the choice between staying and fading has to be made
        // earlier. The pointer is cleared so that the cell is asked once and not read in later
        // frames.
        if (firstPortrait != nullptr && firstPortrait->GetState() == CFS_FADE_OUT)
        {
            refusedWhileFading = !firstPortrait->SetFadeOut(true);
            firstPortrait = nullptr;
        }
        if (voice != nullptr && voice->GetShowOver())
        {
            EXPECT_NE(voice->GetPlayTime(), ZEPHTIME_NONE) << "the voice starts once the message is shown";
            voice = nullptr;
        }
    }
    ASSERT_TRUE(helloShown);
    ASSERT_TRUE(briefingStarted);
    EXPECT_TRUE(refusedWhileFading);
    // King keeps full opacity while "Hello" fades out, then "default" takes over at once.
    ASSERT_FALSE(portraitAfterHello.empty());
    for (const float alpha : portraitAfterHello)
        EXPECT_EQ(alpha, 255.0f);
    // The current portrait is the one shown last, so the second message has replaced King.
    EXPECT_EQ(m_Communicator->GetCurrentPortraitIndex(), m_Communicator->GetPortraitIndex("default"));
    EXPECT_EQ(Portrait("default").GetAlpha(), 0.0f) << "the last portrait fades out";
    EXPECT_EQ(Message("Briefing").GetAlpha(), 0.0f);
    // A jump would leave just the values 0 and 255; more than three different ones show steps in
    // between.
    EXPECT_GT(briefingAlphas.size(), 3u) << "faded over several frames";
}

TEST_F(ZephCommAnimatorTest, WithoutFadeTimeTheTextJumpsInAndOut)
{
    if (!StartWithKing(0.0f, 0.01f))
        return;
    ASSERT_TRUE(m_Communicator->Say("Hello", "King", -1));
    m_Communicator->RequestOpen();
    std::set<float> alphas;
    // One frame runs before the loop, which ends on the idle state and could otherwise stop before
    // the panel has begun to open.
    Run(1, 20);
    for (int frame = 0; frame < 200 && m_Communicator->GetState() != CZephCommunicator::STATE_IDLE; ++frame)
    {
        Run(1, 20);
        alphas.insert(Message("Hello").GetAlpha());
    }
    // The set keeps each different value once, so exactly these two mean that no frame showed a
    // value in between.
    EXPECT_EQ(alphas, (std::set<float>{0.0f, 255.0f}));
    EXPECT_EQ(m_Communicator->GetState(), CZephCommunicator::STATE_IDLE);
}

TEST_F(ZephCommAnimatorTest, ThePortraitStepsAFrameWhenItsFrameTimeIsExceeded)
{
    if (!StartWithKing(0.2f, 0.01f))
        return;
    CZephCommPortrait& king = Portrait("King");
    // This cell is made by hand and driven through Animate, so the steps do not depend on the
    // communicator's own frames.
    CZephCommPortraitCell cell(m_Communicator->RequestLock(), 0, 200, 100, m_Communicator.get(), &king, true);
    struct SCase
    {
        int Type;
        float FrameTime;
        std::vector<int> Frames;
    };
    // 50 ms frames and 20 ms steps: 20, 40, 60, then a new frame and 0 again.
    const SCase cases[] = {
        {CPAT_LOOP, 0.05f, {0, 0, 0, 1, 1, 1, 1, 2, 2}},
        {CPAT_LOOP, 0.0f, {0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {CPAT_NONE, 0.05f, {0, 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const SCase& test : cases)
    {
        SCOPED_TRACE(test.FrameTime);
        king.SetAnimation(true, test.Type, test.FrameTime);
        king.SetAnimIndex(0);
        std::vector<int> frames;
        for (size_t i = 0; i < test.Frames.size(); ++i)
        {
            // The time is compared before the 20 ms are added. The third call brings it to 60 with
            // frame 0 still shown; the fourth finds 60 above 50, goes to frame 1 and starts again
            // at 0. So frame 1 lasts four calls, and the eighth call shows frame 2. A frame time
            // of 0 never steps.
            cell.Animate(20);
            frames.push_back(king.GetAnimIndex());
        }
        EXPECT_EQ(frames, test.Frames);
    }
    // A step far beyond the frame time stops a once-animation at its end.
    CZephCommPortraitCell once(m_Communicator->RequestLock(), 0, 200, 100, m_Communicator.get(), &king, true);
    king.SetAnimation(true, CPAT_ONCE, 0.01f);
    king.SetAnimIndex(0);
    // The first call only gathers the 500 ms and the second acts on them. The index stops at 2,
    // the last of King's three frames, and the type becomes CPAT_NONE so that the animation does
    // not start over.
    once.Animate(500);
    once.Animate(20);
    EXPECT_EQ(king.GetAnimIndex(), 2);
    EXPECT_EQ(king.GetType(), CPAT_NONE);
}
TEST_F(ZephCommAnimatorTest, AMessageSaidWhileThePanelIsOpenFollowsBeforeItCloses)
{
    if (!StartWithKing(0.1f, 0.01f))
        return;
    ASSERT_TRUE(m_Communicator->Say("Hello", "King", -1));
    m_Communicator->RequestOpen();
    // Waits until "Hello" is fully shown, so that the next message is added to a running time line
    // and not to one prepared beforehand.
    for (int frame = 0; frame < 200 && Message("Hello").GetAlpha() < 255.0f; ++frame)
        Run(1, 20);
    ASSERT_EQ(m_Communicator->GetState(), CZephCommunicator::STATE_OPEN);
    // Its slot starts after Hello's, which is still shown.
    ASSERT_TRUE(m_Communicator->Say("Briefing", "default", -1));
    EXPECT_GT(Cells().back()->GetStartTime(), 0);
    // Being queued must not start the cell: it waits for its own start time.
    EXPECT_FALSE(Cells().back()->GetCellStarted());
    bool briefingShown = false;
    std::vector<int> states;
    for (int frame = 0; frame < 300 && m_Communicator->GetState() != CZephCommunicator::STATE_IDLE; ++frame)
    {
        Run(1, 20);
        briefingShown = briefingShown || Message("Briefing").GetAlpha() == 255.0f;
        // States are gathered only until "Briefing" is fully shown. If the panel began to close
        // between the two messages, a second state would get into the set.
        if (!briefingShown)
            states.push_back(m_Communicator->GetState());
    }
    EXPECT_TRUE(briefingShown);
    EXPECT_EQ(std::set<int>(states.begin(), states.end()), std::set<int>{CZephCommunicator::STATE_OPEN})
        << "the panel stays open for the waiting message";
    // With no message left the panel closes by itself and comes to rest.
    EXPECT_EQ(m_Communicator->GetState(), CZephCommunicator::STATE_IDLE);
}
} // namespace
