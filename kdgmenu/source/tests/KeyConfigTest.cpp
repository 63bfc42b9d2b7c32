// The key configuration: keys refused for having no name or for being bound already,
// Escape giving the waiting button its key back, the skins of the keys, and all seven
// buttons filled in turn.

#include "MenuPagesTest.h"

#include "KeyConfig.h"
#include "ReqMessage.h"

namespace
{
// Plays a user in the modal key configuration while the menu runs. The step from OpenKeys stays
// inside ShowModal until the dialog closes, and the later steps run from the dialog's message
// loop. They reach the dialog through m_Keys, and their conditions look at its capture state and
// at whether a notice covers it. Once RunSteps returns the dialog is gone, so the tests judge the
// outcome by m_Result and m_After.
class KeyConfigTest : public MenuPagesTest
{
protected:
    // Opens the key configuration on the player's keys; the result and the working
    // keys are kept when it closes.
    Step OpenKeys()
    {
        return {nullptr, [this]
                {
                    // m_Keys must be set before ShowModal, because the conditions of the later
                    // steps read it while that call is still running.
                    m_Keys = vcl::CreateComponent<TfrmKeyConfig>(MainScreen());
                    m_Keys->Controls().Assign(Player().FSettings.FControls);
                    m_Result = m_Keys->ShowModal();
                    // Copied whatever the result was, and before the form that owns the keys is
                    // freed.
                    m_After->Assign(m_Keys->Controls());
                    vcl::FreeComponent(m_Keys);
                    // Makes the conditions give false from now on instead of reading a freed form.
                    m_Keys = nullptr;
                }};
    }
    std::function<bool()> Showing()
    {
        return [this] { return m_Keys != nullptr && m_Keys->Showing() && !NoticeShowing(); };
    }
    // Takes a pointer to member because the steps are listed before the dialog exists; m_Keys is
    // looked up each time the condition is asked.
    std::function<bool()> Waiting(TGDIButton* TfrmKeyConfig::*a_Button)
    {
        // The test for a notice keeps the next key from being pressed while the notice is still
        // open.
        return [this, a_Button]
        { return m_Keys != nullptr && !NoticeShowing() && m_Keys->CaptureTarget() == m_Keys->*a_Button; };
    }
    std::function<bool()> NotWaiting()
    {
        return [this] {
            return m_Keys != nullptr && !NoticeShowing() &&
                   m_Keys->CaptureMode() == TfrmKeyConfig::CAPTURE_NONE;
        };
    }
    static bool NoticeShowing() { return frmReqMessage != nullptr && frmReqMessage->Showing(); }
    // The notice shows a_Text without Cancel; OK closes it.
    static Step AnswerNotice(const std::string& a_Text, size_t a_Beeps)
    {
        // Captures by copy, since the step runs long after this function has returned.
        return {&NoticeShowing, [=]
                {
                    EXPECT_EQ(frmReqMessage->lblMessageBlock->Caption(), a_Text);
                    EXPECT_FALSE(frmReqMessage->btnReqCancel->Visible());
                    // a_Beeps is the running total: the three refusals in the first test expect 1,
                    // 2 and 3.
                    EXPECT_EQ(win32::RecordedBeeps().size(), a_Beeps);
                    ClickOn(*frmReqMessage->btnReqOk);
                }};
    }
    std::string SkinOf(const TGDIButton& a_Button) const { return a_Button.Definition()->Name(); }

    TfrmKeyConfig* m_Keys = nullptr;
    // Neither mrOk nor mrCancel, so a dialog that never closed fails the final check.
    vcl::TModalResult m_Result = -1;
    std::unique_ptr<TControls> m_After = std::make_unique<TControls>();
};

TEST_F(KeyConfigTest, KeysThatAreBoundOrNamelessAreRefusedAndEscapeRestores)
{
    RunSteps({
        OpenKeys(),
        {Showing(),
         [this]
         {
             EXPECT_EQ(m_Keys->btnJump->Caption(), "A");
             EXPECT_EQ(SkinOf(*m_Keys->btnJump), "gdfKeyN") << "a name of one character";
             EXPECT_EQ(SkinOf(*m_Keys->btnSideStep), "gdfKeyL") << "a longer name";
             // An arrow key is shown by its skin alone, without a caption.
             EXPECT_EQ(m_Keys->btnForward->Caption(), "");
             EXPECT_EQ(SkinOf(*m_Keys->btnForward), "gdfKeyArrowU");
             Shot("KeyConfig");
             ClickOn(*m_Keys->btnJump);
         }},
        {Waiting(&TfrmKeyConfig::btnJump),
         [this]
         {
             EXPECT_EQ(m_Keys->btnJump->Caption(), "");
             // The edit field has the focus while a button waits, so the key pressed next goes
             // there.
             EXPECT_TRUE(m_Keys->EditKey->Focused());
             // Control is already FExtra1, so the button is refused it with text T27.
             PressKey(KEY_CONTROL); // btnShoot's key
         }},
        AnswerNotice("T27", 1),
        {Waiting(&TfrmKeyConfig::btnJump),
         [this]
         {
             EXPECT_EQ(m_Keys->btnJump->Caption(), "") << "still waiting, blank";
             EXPECT_TRUE(m_Keys->EditKey->Visible());
             PressKey(KEY_ESCAPE);
         }},
        {NotWaiting(),
         [this]
         {
             EXPECT_EQ(m_Keys->btnJump->Caption(), "A");
             EXPECT_EQ(m_Keys->Controls().FExtra3, 'A');
             EXPECT_FALSE(m_Keys->EditKey->Visible());
             // Starts a second capture, first with Z, which has no name in [InputKeys] and gives
             // T26, then with A, the button's present key.
             ClickOn(*m_Keys->btnJump);
         }},
        {Waiting(&TfrmKeyConfig::btnJump), [] { PressKey(KEY_UNNAMED); }},
        AnswerNotice("T26", 2),
        {Waiting(&TfrmKeyConfig::btnJump), [] { PressKey('A'); }},
        {NotWaiting(),
         [this]
         {
             EXPECT_EQ(m_Keys->btnJump->Caption(), "A") << "its own key is no clash";
             // Up belongs to btnForward, so this capture is refused as well, and Escape ends it.
             ClickOn(*m_Keys->btnShoot);
         }},
        {Waiting(&TfrmKeyConfig::btnShoot), [] { PressKey(KEY_UP); }},
        AnswerNotice("T27", 3),
        {Waiting(&TfrmKeyConfig::btnShoot), [] { PressKey(KEY_ESCAPE); }},
        {NotWaiting(), [this] { ClickOn(*m_Keys->btnReqCancel); }},
    });
    EXPECT_EQ(m_Result, vcl::mrCancel);
    // These are the dialog's working keys, not the player's: after three refusals and two Escapes
    // they must still be the ones it opened with.
    EXPECT_EQ(m_After->FExtra1, KEY_CONTROL);
    EXPECT_EQ(m_After->FExtra3, 'A');
    EXPECT_EQ(m_After->FUp, KEY_UP);
}

TEST_F(KeyConfigTest, ConfigFillsTheSevenButtonsInTurn)
{
    // All seven have names in [InputKeys] and none is bound at the start, so no notice interrupts
    // the sequence.
    const int keys[] = {'B', 'C', 'D', 'E', 'F', 'G', KEY_SPACE};
    // Paired with keys by index: btnLeft gets B, btnForward C, and so on to btnSideStep with
    // Space.
    TGDIButton* TfrmKeyConfig::*const order[] = {&TfrmKeyConfig::btnLeft,    &TfrmKeyConfig::btnForward,
                                                 &TfrmKeyConfig::btnRight,   &TfrmKeyConfig::btnBack,
                                                 &TfrmKeyConfig::btnShoot,   &TfrmKeyConfig::btnJump,
                                                 &TfrmKeyConfig::btnSideStep};
    std::vector<Step> steps = {OpenKeys(),
                               {Showing(), [this]
                                {
                                    // Drops earlier voices, so that the first step sees only what
                                    // btnConfig played.
                                    NewVoices();
                                    ClickOn(*m_Keys->btnConfig);
                                }}};
    // The index and key are captured by value, because the steps run after this loop has ended.
    for (size_t i = 0; i < std::size(keys); ++i)
        steps.push_back({Waiting(order[i]), [this, i, key = keys[i]]
                         {
                             if (i == 0)
                             {
                                 EXPECT_EQ(NewVoices(), std::vector<std::string>{"Mn_In05"});
                             }
                             // By now four keys are in: btnRight, third in order, shows D, while
                             // btnJump has not had its turn.
                             if (i == 4)
                             {
                                 EXPECT_EQ(m_Keys->btnShoot->Caption(), "") << "the waiting button is blank";
                                 EXPECT_EQ(m_Keys->btnJump->Caption(), "A") << "the next keeps its key";
                                 EXPECT_EQ(m_Keys->btnRight->Caption(), "D");
                             }
                             PressKey(key);
                         }});
    // No click ends the capture; it must stop by itself after the seventh key.
    steps.push_back({NotWaiting(), [this]
                     {
                         EXPECT_EQ(m_Keys->btnSideStep->Caption(), "Space");
                         ClickOn(*m_Keys->btnReqOk);
                     }});
    RunSteps(std::move(steps));
    EXPECT_EQ(m_Result, vcl::mrOk);
    EXPECT_EQ(m_After->FLeft, 'B');
    EXPECT_EQ(m_After->FUp, 'C');
    EXPECT_EQ(m_After->FRight, 'D');
    EXPECT_EQ(m_After->FDown, 'E');
    EXPECT_EQ(m_After->FExtra1, 'F');
    EXPECT_EQ(m_After->FExtra3, 'G');
    EXPECT_EQ(m_After->FExtra2, KEY_SPACE);
    EXPECT_TRUE(win32::RecordedBeeps().empty());
}
} // namespace
