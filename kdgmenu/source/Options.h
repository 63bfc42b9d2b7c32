#pragma once
// The options dialog: the current player's input device (with the key configuration),
// display mode, effects volume and music volume on four pages side by side. Device,
// display mode and keys are applied by OK; the two volumes change at once, so that
// they are heard, and Cancel puts them back. The caller creates the dialog, shows it
// modally and frees it; it owns its panels and pages.

#include "CompOptionA.h"
#include "CompOptionB.h"
#include "CoolDialog.h"
#include "GameSettings.h"

#include "vcl/Panel.h"

class TfrmOptions : public TfrmCoolDialog
{
public:
    explicit TfrmOptions(vcl::TComponent* a_Owner);

    // Binds the pages' events, shows the pictures of the checked options without
    // their voices, plays "Mn_In01".
    void GDIFormShow(vcl::TObject* a_Sender) override;
    void btnReqOkClick(vcl::TObject* a_Sender) override;
    void btnReqCancelClick(vcl::TObject* a_Sender) override;
    // The effects slider moved: a voice up or down, the player's sound volume at once.
    void OnChangeVolumeEffect(vcl::TObject* a_Sender);
    // The music slider moved: a voice up or down, the player's music volume heard at once.
    void OnChangeVolumeMusic(vcl::TObject* a_Sender);
    // The checked device's picture and voice; the configure button only for the keyboard.
    void ControlTypeClick(vcl::TObject* a_Sender);
    // The checked display mode's picture and voice.
    void DisplayModeClick(vcl::TObject* a_Sender);
    // The key configuration on a copy of the working control settings.
    void ConfigureKeysClick(vcl::TObject* a_Sender);

    // The control settings OK will store.
    const TControls& WorkingControls() const { return m_Controls; }

    vcl::TPanel* Panel1;
    vcl::TPanel* Panel2;
    vcl::TPanel* Panel3;
    vcl::TPanel* Panel4;
    TCompControl* ControlPage;
    TCompDisplay* DisplayPage;
    TCompEffects* EffectsPage;
    TCompMusic* MusicPage;

private:
    vcl::TPanel* NewPanel(const char* a_Name, int a_Left, int a_Top);
    // The slider's voice for a move up or down, and its new last position.
    static void PlaySliderVoice(TCompOptionB& a_Page);
    // The checked option's picture, and its voice unless the dialog updates quietly.
    void ShowChoice(TCompOptionA& a_Page, int a_FirstImage, const char* const a_Voices[]);

    TControls m_Controls;
    int32_t m_StartSoundVolume;
    int32_t m_StartMusicVolume;
    bool m_QuietUpdate = false;
};
