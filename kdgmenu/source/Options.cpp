#include "Options.h"

#include "Data.h"
#include "KeyConfig.h"
#include "MenuStrings.h"
#include "OptionPageParts.h"
#include "TraceScope.h"

namespace
{
constexpr int TEXT_TITLE = 42;
const char* const CONTROL_VOICES[] = {"Mn_In02", "Mn_In03", "Mn_In04"};
const char* const DISPLAY_VOICES[] = {"Mn_In08", "KdMn20", "Mn_In09"};

TSettings& PlayerSettings()
{
    return Data->SaveGame()->FSettings;
}

void StopVoice()
{
    Data->SoundManager()->StopCurrentSound();
}
} // namespace

TfrmOptions::TfrmOptions(vcl::TComponent* a_Owner) : TfrmCoolDialog(a_Owner, Data->Image(DATA_IMAGE_EDIT))
{
    Panel1 = NewPanel("Panel1", 64, 104);
    Panel2 = NewPanel("Panel2", 280, 104);
    Panel3 = NewPanel("Panel3", 512, 104);
    Panel4 = NewPanel("Panel4", 512, 232);
    ControlPage = new TCompControl(Panel1);
    DisplayPage = new TCompDisplay(Panel2);
    EffectsPage = new TCompEffects(Panel3);
    MusicPage = new TCompMusic(Panel4);

    const TSettings& settings = PlayerSettings();
    m_Controls.Assign(settings.FControls);
    m_StartSoundVolume = settings.FSoundVolume;
    m_StartMusicVolume = settings.FMusicVolume;
    EffectsPage->slider->SetPosition(settings.FSoundVolume);
    EffectsPage->LastPosition = settings.FSoundVolume;
    MusicPage->slider->SetPosition(settings.FMusicVolume);
    MusicPage->LastPosition = settings.FMusicVolume;
    ControlPage->CheckOption(settings.FControls.FControlType - CONTROL_KEYBOARD);
    DisplayPage->CheckOption(settings.FResolution == 0 ? 0 : settings.FResolution == 1 ? 1 : 2);
}

vcl::TPanel* TfrmOptions::NewPanel(const char* a_Name, int a_Left, int a_Top)
{
    auto* panel = new vcl::TPanel(this);
    panel->SetName(a_Name);
    panel->SetParent(this);
    panel->SetDoubleBuffered(true);
    panel->SetBevelOuter(vcl::TPanelBevel::bvNone);
    panel->SetCaption("");
    panel->SetBounds(a_Left, a_Top, panel->Width(), panel->Height());
    return panel;
}

void TfrmOptions::GDIFormShow(vcl::TObject* a_Sender)
{
    const TTraceScope trace(ClassName() + ".FormShow");
    TfrmCoolDialog::GDIFormShow(a_Sender);
    lblTitle->SetCaption(MenuString(TEXT_TITLE));
    DisplayPage->btnConfigure->SetVisible(false);
    for (TGDIRadioButton* radio : ControlPage->radio)
        radio->SetOnClick(vcl::TNotifyEvent::Of<&TfrmOptions::ControlTypeClick>(this));
    for (TGDIRadioButton* radio : DisplayPage->radio)
        radio->SetOnClick(vcl::TNotifyEvent::Of<&TfrmOptions::DisplayModeClick>(this));
    ControlPage->btnConfigure->SetOnClick(vcl::TNotifyEvent::Of<&TfrmOptions::ConfigureKeysClick>(this));
    EffectsPage->slider->SetOnChange(vcl::TNotifyEvent::Of<&TfrmOptions::OnChangeVolumeEffect>(this));
    MusicPage->slider->SetOnChange(vcl::TNotifyEvent::Of<&TfrmOptions::OnChangeVolumeMusic>(this));
    m_QuietUpdate = true;
    ControlTypeClick(this);
    DisplayModeClick(this);
    m_QuietUpdate = false;
    StopVoice();
    Data->PlayVoice("Mn_In01");
}

void TfrmOptions::ShowChoice(TCompOptionA& a_Page, int a_FirstImage, const char* const a_Voices[])
{
    const int option = a_Page.CheckedOption();
    if (option < 0)
        return;
    ShowPagePicture(*a_Page.picture, a_FirstImage + option);
    a_Page.AlignComponents();
    if (m_QuietUpdate)
        return;
    StopVoice();
    Data->PlayVoice(a_Voices[option]);
}

void TfrmOptions::ControlTypeClick(vcl::TObject*)
{
    const bool keyboard = ControlPage->CheckedOption() == 0;
    ControlPage->btnConfigure->SetEnabled(keyboard);
    ControlPage->btnConfigure->SetVisible(keyboard);
    ShowChoice(*ControlPage, DATA_IMAGE_FIRST_CONTROL, CONTROL_VOICES);
}

void TfrmOptions::DisplayModeClick(vcl::TObject*)
{
    ShowChoice(*DisplayPage, DATA_IMAGE_FIRST_DISPLAY, DISPLAY_VOICES);
}

void TfrmOptions::ConfigureKeysClick(vcl::TObject*)
{
    const TTraceScope trace(ClassName() + ".ConfigureKeysClick");
    StopVoice();
    Data->PlayVoice("Mn_In05");
    Data->WaitForVoice();
    auto* keys = vcl::CreateComponent<TfrmKeyConfig>(this);
    keys->Controls().Assign(m_Controls);
    if (keys->ShowModal() == vcl::mrOk)
        m_Controls.Assign(keys->Controls());
    vcl::FreeComponent(keys);
}

void TfrmOptions::PlaySliderVoice(TCompOptionB& a_Page)
{
    const int position = a_Page.slider->Position();
    if (position != a_Page.LastPosition)
    {
        StopVoice();
        Data->PlayVoice(position > a_Page.LastPosition ? "KdMn16" : "KdMn15");
    }
    a_Page.LastPosition = position;
}

void TfrmOptions::OnChangeVolumeEffect(vcl::TObject*)
{
    PlaySliderVoice(*EffectsPage);
    PlayerSettings().SetSoundVolume(EffectsPage->slider->Position());
}

void TfrmOptions::OnChangeVolumeMusic(vcl::TObject*)
{
    PlaySliderVoice(*MusicPage);
    PlayerSettings().SetMusicVolume(MusicPage->slider->Position());
    Data->SoundManager()->SetMusicVolume(MusicPage->slider->Position());
}

void TfrmOptions::btnReqOkClick(vcl::TObject* a_Sender)
{
    const TTraceScope trace(ClassName() + ".btnReqOkClick");
    TfrmCoolDialog::btnReqOkClick(a_Sender);
    const int device = ControlPage->CheckedOption();
    m_Controls.FControlType = device == 0   ? CONTROL_KEYBOARD
                              : device == 1 ? CONTROL_JOYSTICK
                                            : CONTROL_GAMEPAD;
    TSettings& settings = PlayerSettings();
    const int mode = DisplayPage->CheckedOption();
    settings.FResolution = mode == 0 ? 0 : mode == 1 ? 1 : 2;
    settings.FControls.Assign(m_Controls);
    settings.SetSoundVolume(EffectsPage->slider->Position());
    settings.SetMusicVolume(MusicPage->slider->Position());
    Data->SoundManager()->SetMusicVolume(settings.FMusicVolume);
    StopVoice();
    Data->PlayVoice("KDMn1");
    Data->WaitForVoice();
}

void TfrmOptions::btnReqCancelClick(vcl::TObject* a_Sender)
{
    const TTraceScope trace(ClassName() + ".btnReqCancelClick");
    TfrmCoolDialog::btnReqCancelClick(a_Sender);
    StopVoice();
    Data->PlayVoice("KdMn2");
    Data->WaitForVoice();
    TSettings& settings = PlayerSettings();
    settings.SetSoundVolume(m_StartSoundVolume);
    settings.SetMusicVolume(m_StartMusicVolume);
    Data->SoundManager()->SetMusicVolume(m_StartMusicVolume);
}
