// The options dialog: its opening voice, the device choice with the configure button,
// the sliders' voices and volumes, Cancel putting the volumes back, the display mode
// and the key bindings that only OK stores.

#include "MenuPagesTest.h"

#include "KeyConfig.h"
#include "Options.h"

namespace
{
// Opens the dialog over the main screen and keeps a pointer to it, through which the later steps
// of a test work its controls.
class OptionsTest : public MenuPagesTest
{
protected:
    // Opens the options dialog as the main screen does; its result is kept.
    Step OpenOptions()
    {
        // ShowModal returns only when the dialog closes, so the steps that follow run while this
        // one is still inside it. The result is stored before the dialog is freed, and the pointer
        // is cleared so that Showing turns false instead of touching a freed dialog.
        return {nullptr, [this]
                {
                    TGameMenuScreen* screen = MainScreen();
                    screen->Disable();
                    m_Options = vcl::CreateComponent<TfrmOptions>(screen);
                    m_Result = m_Options->ShowModal();
                    vcl::FreeComponent(m_Options);
                    m_Options = nullptr;
                    screen->Enable();
                }};
    }
    std::function<bool()> Showing()
    {
        // The options dialog still shows underneath the key configuration, so its own state is not
        // enough: a step that waits for this runs only once the key configuration is closed.
        return [this] { return m_Options != nullptr && m_Options->Showing() && KeyConfig() == nullptr; };
    }
    // The key configuration showing now; null when none does.
    static TfrmKeyConfig* KeyConfig()
    {
        // The options dialog opens this form by itself and the test gets no pointer to it, so it
        // is looked up among the application's forms.
        for (int i = 0; i < vcl::Screen().FormCount(); ++i)
            if (auto* keys = dynamic_cast<TfrmKeyConfig*>(vcl::Screen().Forms(i));
                keys != nullptr && keys->Showing())
                return keys;
        return nullptr;
    }

    TfrmOptions* m_Options = nullptr;
    // -1 is neither mrOk nor mrCancel, so a dialog that never returned fails the checks of the
    // result.
    vcl::TModalResult m_Result = -1;
};

TEST_F(OptionsTest, OpeningPlaysOnlyItsVoiceAndAJoystickHidesTheConfigureButton)
{
    // The first step calls NewVoices only to use up what the main screen has played; what remains
    // is the dialog's own voice.
    RunSteps({
        {nullptr, [this] { NewVoices(); }},
        OpenOptions(),
        {Showing(),
         [this]
         {
             EXPECT_EQ(NewVoices(), std::vector<std::string>{"Mn_In01"});
             EXPECT_EQ(m_Options->ControlPage->CheckedOption(), 0);
             EXPECT_TRUE(m_Options->ControlPage->btnConfigure->Visible());
             // Both pages carry a configure button, and only the page for the control device shows
             // it.
             EXPECT_FALSE(m_Options->DisplayPage->btnConfigure->Visible());
             EXPECT_EQ(m_Options->Width(), EDIT_WIDTH) << "the background's size";
             Shot("Options");
             // The choice does not have to change at once, so the next step waits for it before
             // checking anything.
             ClickOn(*m_Options->ControlPage->radio[1]);
         }},
        {[this] { return m_Options->ControlPage->CheckedOption() == 1; },
         [this]
         {
             EXPECT_EQ(NewVoices(), std::vector<std::string>{"Mn_In03"});
             EXPECT_FALSE(m_Options->ControlPage->btnConfigure->Visible());
             // Hidden and disabled as well, so it cannot be worked while the joystick is chosen.
             EXPECT_FALSE(m_Options->ControlPage->btnConfigure->Enabled());
             ClickOn(*m_Options->ControlPage->radio[0]);
         }},
        {[this] { return m_Options->ControlPage->CheckedOption() == 0; },
         [this]
         {
             EXPECT_TRUE(m_Options->ControlPage->btnConfigure->Visible());
             ClickOn(*m_Options->btnReqCancel);
         }},
    });
    EXPECT_EQ(m_Result, vcl::mrCancel);
}

TEST_F(OptionsTest, SlidersPlayUpAndDownAndCancelRestoresBothVolumes)
{
    RunSteps({
        OpenOptions(),
        {Showing(),
         [this]
         {
             TGDISlider& effects = *m_Options->EffectsPage->slider;
             // The player's stored volumes, 50 for effects and 40 for music, are where the sliders
             // start and what Cancel must bring back.
             EXPECT_EQ(effects.Position(), 50);
             EXPECT_EQ(m_Options->MusicPage->slider->Position(), 40);
             NewVoices();
             // On the track right of the needle: one large step up.
             ClickAt(effects.ClientOrigin().x + effects.Width() - 3, effects.ClientOrigin().y + 5);
         }},
        {[this] { return m_Options->EffectsPage->slider->Position() != 50; },
         [this]
         {
             // A large step is 10: 50 becomes 60. The voice depends on the direction, KdMn16 for
             // up and KdMn15 for down.
             EXPECT_EQ(m_Options->EffectsPage->slider->Position(), 60);
             EXPECT_EQ(NewVoices(), std::vector<std::string>{"KdMn16"});
             EXPECT_EQ(Player().FSettings.FSoundVolume, 60) << "at once";
             // Setting the position in code plays the voice and changes the player just as the
             // mouse does. 60 to 20 is down; the music slider's 40 to 75 is up.
             m_Options->EffectsPage->slider->SetPosition(20);
             EXPECT_EQ(NewVoices(), std::vector<std::string>{"KdMn15"});
             EXPECT_EQ(Player().FSettings.FSoundVolume, 20);
             m_Options->MusicPage->slider->SetPosition(75);
             EXPECT_EQ(NewVoices(), std::vector<std::string>{"KdMn16"});
             EXPECT_EQ(Player().FSettings.FMusicVolume, 75);
             ClickOn(*m_Options->btnReqCancel);
         }},
    });
    EXPECT_EQ(m_Result, vcl::mrCancel);
    EXPECT_EQ(NewVoices(), std::vector<std::string>{"KdMn2"});
    // The player held 20 and 75 when Cancel was clicked, so 50 and 40 in the save game show that
    // both were put back.
    EXPECT_EQ(SavedPlayer()->FSettings.FSoundVolume, 50);
    EXPECT_EQ(SavedPlayer()->FSettings.FMusicVolume, 40);
}

TEST_F(OptionsTest, DisplayModeFiveChecksTheThirdChoiceAndOkStoresTwoWithTheDevice)
{
    // 5 has no choice of its own and checks the third one, index 2. OK stores the index of the
    // checked choice, so 5 turns into 2 although nobody touched the display page.
    m_Player->FSettings.FResolution = 5;
    RunSteps({
        OpenOptions(),
        {Showing(),
         [this]
         {
             EXPECT_EQ(m_Options->DisplayPage->CheckedOption(), 2);
             ClickOn(*m_Options->ControlPage->radio[2]);
         }},
        {[this] { return m_Options->ControlPage->CheckedOption() == 2; },
         [this]
         {
             // Unlike the volumes, which reach the player at once, the device stays in the dialog
             // until OK.
             EXPECT_EQ(Player().FSettings.FControls.FControlType, CONTROL_KEYBOARD) << "only OK stores";
             NewVoices();
             ClickOn(*m_Options->btnReqOk);
         }},
    });
    EXPECT_EQ(m_Result, vcl::mrOk);
    EXPECT_EQ(NewVoices(), std::vector<std::string>{"KDMn1"});
    EXPECT_EQ(SavedPlayer()->FSettings.FResolution, 2);
    EXPECT_EQ(SavedPlayer()->FSettings.FControls.FControlType, CONTROL_GAMEPAD);
}

TEST_F(OptionsTest, KeysChangedInTheKeyConfigurationReachThePlayerOnlyThroughBothOks)
{
    // Shared by two steps, as the key configuration is opened twice: once to be cancelled and once
    // to be confirmed.
    const auto openKeys = [this] { ClickOn(*m_Options->ControlPage->btnConfigure); };
    const auto keysShowing = [] { return KeyConfig() != nullptr; };
    RunSteps({
        OpenOptions(),
        {Showing(), openKeys},
        {keysShowing,
         []
         {
             Shot("KeyConfigOverOptions");
             // Default puts Space on the jump button; the next step waits for that caption, so
             // that Cancel comes after the change and has something to discard.
             ClickOn(*KeyConfig()->btnDefault);
         }},
        {[] { return KeyConfig()->btnJump->Caption() == "Space"; },
         [] { ClickOn(*KeyConfig()->btnReqCancel); }},
        {Showing(),
         [this, openKeys]
         {
             // FExtra3 is the jump key. The dialog works on its own copy of the controls, and the
             // cancelled key configuration has left the player's 'A' in it.
             EXPECT_EQ(m_Options->WorkingControls().FExtra3, 'A') << "Default, then Cancel";
             openKeys();
         }},
        {keysShowing, [] { ClickOn(*KeyConfig()->btnDefault); }},
        {[] { return KeyConfig()->btnJump->Caption() == "Space"; }, [] { ClickOn(*KeyConfig()->btnReqOk); }},
        {Showing(),
         [this]
         {
             // The first OK brings Space into the dialog's copy only; the player keeps 'A' until
             // the second OK copies and saves it.
             EXPECT_EQ(m_Options->WorkingControls().FExtra3, KEY_SPACE);
             EXPECT_EQ(Player().FSettings.FControls.FExtra3, 'A') << "not before the options' OK";
             ClickOn(*m_Options->btnReqOk);
         }},
    });
    EXPECT_EQ(SavedPlayer()->FSettings.FControls.FExtra3, KEY_SPACE);
    EXPECT_EQ(SavedPlayer()->FSettings.FControls.FUp, KEY_UP);
}
} // namespace
