/*
 * Lets the player press a key for each action and keeps the result in m_Controls. During a capture
 * the buttons themselves carry the keys: a taken key is first written as a caption,
 * CollectBindings turns captions and arrow skins back into codes, and ShowKey draws the codes
 * again. SetCaptureMode starts and ends a wait, and needs m_Target set before a start. The click
 * handlers call CancelCapture before they touch m_Target or m_Controls, because ending a wait
 * collects from the buttons.
 */
#include "KeyConfig.h"

#include "Data.h"
#include "MenuLabel.h"
#include "MenuStrings.h"
#include "OptionPageParts.h"
#include "ReqMessage.h"
#include "TraceScope.h"

#include "crt/Compare.h"
#include "win32/MessageBox.h"
#include "win32/Shell.h"

namespace
{
constexpr WORD KEY_ESCAPE = 27;
constexpr LRESULT DLGC_WANTARROWS = 1;
constexpr int32_t FIRST_ARROW = 37; // left, up, right, down
constexpr const char* ARROW_SKINS[] = {"gdfKeyArrowL", "gdfKeyArrowU", "gdfKeyArrowR", "gdfKeyArrowD"};
constexpr int LABEL_FONT_HEIGHT = -19;
constexpr int TEXT_BLOCK_FONT_HEIGHT = -23;
constexpr int EDIT_SIZE = 28;
constexpr vcl::TColor EDIT_COLOR = 14540253; // $DDDDDD
// [MenuStrings] entries.
constexpr int TEXT_DEFAULT = 14;
constexpr int TEXT_TITLE = 28;
constexpr int TEXT_BLOCK = 30;
constexpr int TEXT_CONFIG = 66;

bool IsArrow(int32_t a_Code)
{
    return a_Code >= FIRST_ARROW && a_Code < FIRST_ARROW + 4;
}

TGDIButtonDefinition* ArrowSkin(int32_t a_Code)
{
    // Only for codes 37 to 40, as the index isn't checked here: 39 gives ARROW_SKINS[2],
    // "gdfKeyArrowR".
    return Data->ButtonDef(ARROW_SKINS[a_Code - FIRST_ARROW]);
}

// Where an action's label stands beside its key button.
struct TLabelPlace
{
    int Left;
    int Top;
};
} // namespace

TfrmKeyConfig::TfrmKeyConfig(vcl::TComponent* a_Owner) : TfrmCoolDialog(a_Owner, Data->Image(DATA_IMAGE_EDIT))
{
    const vcl::TNotifyEvent keyClick = vcl::TNotifyEvent::Of<&TfrmKeyConfig::KeyButtonClick>(this);
    btnForward = NewButton("btnForward", 216, 208, "gdfKeyN", keyClick);
    btnBack = NewButton("btnBack", 216, 312, "gdfKeyN", keyClick);
    btnLeft = NewButton("btnLeft", 160, 256, "gdfKeyN", keyClick);
    btnRight = NewButton("btnRight", 272, 256, "gdfKeyN", keyClick);
    btnShoot = NewButton("btnShoot", 416, 200, "gdfKeyL", keyClick);
    btnJump = NewButton("btnJump", 416, 264, "gdfKeyL", keyClick);
    btnSideStep = NewButton("btnSideStep", 416, 328, "gdfKeyL", keyClick);
    btnConfig = NewButton("btnConfig", 594, 376, "gdfBtn",
                          vcl::TNotifyEvent::Of<&TfrmKeyConfig::btnConfigClick>(this));
    btnDefault = NewButton("btnDefault", 592, 440, "gdfBtn",
                           vcl::TNotifyEvent::Of<&TfrmKeyConfig::btnDefaultClick>(this));
    const auto label = [this](const char* a_Name, TLabelPlace a_Place)
    { return NewMenuLabel(this, this, a_Name, a_Place.Left, a_Place.Top, LABEL_FONT_HEIGHT); };
    // This order is the order of the all-keys capture, and btnConfigClick relies on btnLeft being
    // first. Binding is a member pointer, so one loop can read or write each action's own field of
    // m_Controls.
    m_Actions = {{
        {btnLeft, label("LblLeft", {60, 270}), 22, &TControls::FLeft},
        {btnForward, label("LblForward", {216, 180}), 19, &TControls::FUp},
        {btnRight, label("LblRight", {328, 270}), 20, &TControls::FRight},
        {btnBack, label("LblBack", {216, 364}), 21, &TControls::FDown},
        {btnShoot, label("LblShoot", {520, 212}), 23, &TControls::FExtra1},
        {btnJump, label("LblJump", {520, 276}), 24, &TControls::FExtra3},
        {btnSideStep, label("LblSideStep", {520, 340}), 25, &TControls::FExtra2},
    }};
    lblTextBlock = NewMenuLabel(this, this, "lblTextBlock", 100, 100, TEXT_BLOCK_FONT_HEIGHT);
    // Automatic sizing is off so that the block keeps its width of 567 and wraps within it.
    lblTextBlock->SetAutoSize(false);
    lblTextBlock->SetWordWrap(true);
    lblTextBlock->SetBounds(100, 100, 567, 103);
    EditKey = new vcl::TEdit(this);
    EditKey->SetName("EditKey");
    EditKey->SetParent(this);
    EditKey->SetBounds(0, 0, EDIT_SIZE, EDIT_SIZE);
    EditKey->SetBorderStyle(vcl::TBorderStyle::bsNone);
    EditKey->SetCharCase(vcl::TEditCharCase::ecUpperCase);
    EditKey->SetMaxLength(1);
    EditKey->SetColor(EDIT_COLOR);
    EditKey->Font().SetName("Arial");
    EditKey->Font().SetStyle(vcl::fsBold);
    EditKey->Font().SetHeight(-15);
    EditKey->SetTabStop(false);
    EditKey->SetVisible(false);
    EditKey->SetEnabled(false);
    SetKeyPreview(true);
    SetOnKeyUp([this](vcl::TObject* a_Sender, WORD& a_Key, vcl::TShiftState a_Shift)
               { FormKeyDown(a_Sender, a_Key, a_Shift); });
}

TGDIButton* TfrmKeyConfig::NewButton(const char* a_Name, int a_Left, int a_Top, const char* a_Definition,
                                     vcl::TNotifyEvent a_OnClick)
{
    auto* button = new TGDIButton(this);
    button->SetName(a_Name);
    button->SetParent(this);
    button->SetDefinition(Data->ButtonDef(a_Definition));
    button->SetBounds(a_Left, a_Top, button->Width(), button->Height());
    button->SetOnClick(a_OnClick);
    return button;
}

void TfrmKeyConfig::WndProc(vcl::TMessage& a_Message)
{
    TfrmCoolDialog::WndProc(a_Message);
    // The base class answers first and the bit is added to its result. Without it, dialog handling
    // may use the arrow keys to move the focus instead of passing them on.
    if (a_Message.Msg == WM_GETDLGCODE)
        a_Message.Result |= DLGC_WANTARROWS;
}

TfrmKeyConfig::TKeyAction* TfrmKeyConfig::ActionOf(const TGDIButton* a_Button)
{
    for (TKeyAction& action : m_Actions)
        if (action.Button == a_Button)
            return &action;
    // Also the answer for a null a_Button, which a failed cast in KeyButtonClick gives.
    return nullptr;
}

std::string TfrmKeyConfig::KeyName(int32_t a_Code) const
{
    return Data->Static()->Keys().GetKeyName(a_Code);
}

void TfrmKeyConfig::GDIFormShow(vcl::TObject* a_Sender)
{
    const TTraceScope trace(ClassName() + ".FormShow");
    TfrmCoolDialog::GDIFormShow(a_Sender);
    lblTitle->SetCaption(MenuString(TEXT_TITLE));
    lblTextBlock->SetCaption(MenuString(TEXT_BLOCK));
    btnConfig->SetCaption(MenuString(TEXT_CONFIG));
    btnDefault->SetCaption(MenuString(TEXT_DEFAULT));
    for (const TKeyAction& action : m_Actions)
        action.Label->SetCaption(MenuString(action.Text));
    ShowBindings();
}

void TfrmKeyConfig::ShowKey(TGDIButton& a_Button, int32_t a_Code)
{
    if (IsArrow(a_Code))
    {
        a_Button.SetCaption("");
        a_Button.SetDefinition(ArrowSkin(a_Code));
        return;
    }
    // A code with an empty name leaves the button blank. CollectBindings skips blank buttons, so
    // such a code isn't lost.
    const std::string name = KeyName(a_Code);
    a_Button.SetCaption(name);
    a_Button.SetDefinition(Data->ButtonDef(name.size() < 2 ? "gdfKeyN" : "gdfKeyL"));
}

std::optional<int32_t> TfrmKeyConfig::KeyOfButton(const TGDIButton& a_Button) const
{
    // The caption goes first: a key just taken, even an arrow key, is only a caption on the square
    // skin until ShowKey draws it.
    if (!a_Button.Caption().empty())
        return Data->Static()->Keys().GetScanCode(a_Button.Caption());
    // Skins are compared by pointer, which relies on ButtonDef returning the same object for the
    // same name.
    for (int32_t code = FIRST_ARROW; code < FIRST_ARROW + 4; ++code)
        if (a_Button.Definition() != nullptr && a_Button.Definition() == ArrowSkin(code))
            return code;
    return std::nullopt;
}

void TfrmKeyConfig::ShowBindings()
{
    for (const TKeyAction& action : m_Actions)
        ShowKey(*action.Button, m_Controls.*action.Binding);
}

void TfrmKeyConfig::CollectBindings()
{
    for (const TKeyAction& action : m_Actions)
        if (const std::optional<int32_t> code = KeyOfButton(*action.Button))
            m_Controls.*action.Binding = *code;
}

void TfrmKeyConfig::SetCaptureMode(int a_Mode)
{
    m_CaptureMode = a_Mode;
    // While a key is awaited, Enter and Esc are keys to take, not answers.
    btnReqOk->SetDefault(a_Mode == CAPTURE_NONE);
    btnReqCancel->SetCancel(a_Mode == CAPTURE_NONE);
    if (a_Mode == CAPTURE_NONE)
    {
        if (m_Target != nullptr)
            m_Target->SetEnabled(true);
        m_Target = nullptr;
        EditKey->SetVisible(false);
        EditKey->SetEnabled(false);
        EditKey->SetText("");
        // Collecting comes before showing; the reverse would draw the old code over a key just
        // taken and lose it.
        CollectBindings();
        ShowBindings();
        return;
    }
    // Saved before the button is blanked, for CancelCapture. An all-keys run saves anew at each
    // step, so Escape undoes only the waiting button and the keys taken before it stay.
    m_TargetDefinition = m_Target->Definition();
    m_TargetCaption = m_Target->Caption();
    m_Target->SetCaption("");
    m_Target->SetEnabled(false);
    m_Target->SetDefinition(Data->ButtonDef("gdfKeyN"));
    // Centres the field on the button: for a button at 416 with a width of 60 it starts at 416 +
    // (60 - 28) / 2 = 432.
    EditKey->SetBounds(m_Target->Left() + (m_Target->Width() - EditKey->Width()) / 2,
                       m_Target->Top() + (m_Target->Height() - EditKey->Height()) / 2, EditKey->Width(),
                       EditKey->Height());
    // A window, it lies over the windowless key buttons.
    EditKey->SetText("");
    EditKey->SetVisible(true);
    EditKey->SetEnabled(true);
    SetActiveControl(EditKey);
}

void TfrmKeyConfig::CancelCapture()
{
    if (m_CaptureMode == CAPTURE_NONE)
        return;
    // The old look is back before the wait ends, so that the collecting reads the old key from the
    // button.
    m_Target->SetDefinition(m_TargetDefinition);
    m_Target->SetCaption(m_TargetCaption);
    SetCaptureMode(CAPTURE_NONE);
}

void TfrmKeyConfig::KeyButtonClick(vcl::TObject* a_Sender)
{
    // Comes before m_Target changes, since CancelCapture restores the button that m_Target points
    // to.
    CancelCapture();
    m_Target = dynamic_cast<TGDIButton*>(a_Sender);
    if (ActionOf(m_Target) != nullptr)
        SetCaptureMode(CAPTURE_ONE);
}

void TfrmKeyConfig::btnConfigClick(vcl::TObject*)
{
    Data->SoundManager()->StopCurrentSound();
    Data->PlayVoice("Mn_In05");
    CancelCapture();
    m_Target = btnLeft;
    SetCaptureMode(CAPTURE_ALL);
}

bool TfrmKeyConfig::NextCaptureTarget()
{
    // Stops one short of the end: the last action has no successor, so m_Target stays on it and
    // the result is false.
    for (size_t i = 0; i + 1 < m_Actions.size(); ++i)
    {
        if (m_Actions[i].Button == m_Target)
        {
            m_Target = m_Actions[i + 1].Button;
            return true;
        }
    }
    return false;
}

bool TfrmKeyConfig::ButtonShowsKey(const TGDIButton& a_Button, int32_t a_Code) const
{
    // The waiting button is left out, so its own old key can be pressed again.
    if (&a_Button == m_Target)
        return false;
    if (IsArrow(a_Code))
        return a_Button.Definition() == ArrowSkin(a_Code);
    return crt::EqualNoCase(a_Button.Caption(), KeyName(a_Code));
}

bool TfrmKeyConfig::KeyInUse(int32_t a_Code) const
{
    // In an all-keys run the buttons still to come show their old keys: with forward on W, W is
    // refused for left.
    for (const TKeyAction& action : m_Actions)
        if (ButtonShowsKey(*action.Button, a_Code))
            return true;
    return false;
}

void TfrmKeyConfig::RefuseKey(bool (*a_Notice)())
{
    MessageBeep(MB_OK);
    // The mode and m_Target stay as they are, so the same button goes on waiting whatever a_Notice
    // returns. Hiding the field takes the focus from it, hence the SetActiveControl at the end.
    EditKey->SetVisible(false);
    a_Notice();
    EditKey->SetText("");
    EditKey->SetVisible(true);
    SetActiveControl(EditKey);
}

void TfrmKeyConfig::FormKeyDown(vcl::TObject*, WORD& a_Key, vcl::TShiftState)
{
    // Tested before the name lookup, so Escape can't be bound; with no wait running CancelCapture
    // does nothing.
    if (a_Key == KEY_ESCAPE)
    {
        CancelCapture();
        return;
    }
    if (m_CaptureMode == CAPTURE_NONE)
        return;
    const std::string name = KeyName(a_Key);
    if (name.empty())
        return RefuseKey(&ShowKeyNotAllowed);
    if (KeyInUse(a_Key))
        return RefuseKey(&ShowKeyInUse);
    // Only the caption is set here; the code reaches m_Controls when CollectBindings looks the
    // name up again.
    m_Target->SetCaption(name);
    m_Target->SetEnabled(true);
    EditKey->SetText("");
    if (m_CaptureMode == CAPTURE_ALL && NextCaptureTarget())
    {
        SetCaptureMode(CAPTURE_ALL);
        CollectBindings();
        // Gives the taken key its proper skin, which matters because ButtonShowsKey knows an arrow
        // key by its skin alone. The new target is left out, as it has to stay blank while it
        // waits.
        for (const TKeyAction& action : m_Actions)
            if (action.Button != m_Target)
                ShowKey(*action.Button, m_Controls.*action.Binding);
        return;
    }
    SetCaptureMode(CAPTURE_NONE);
}

void TfrmKeyConfig::btnDefaultClick(vcl::TObject*)
{
    Data->SoundManager()->StopCurrentSound();
    Data->PlayVoice("KdMn20");
    // Has to come before LoadDefaults: ending a wait collects from the buttons and would write the
    // old keys over the defaults.
    CancelCapture();
    m_Controls.LoadDefaults();
    ShowBindings();
}

void TfrmKeyConfig::btnReqOkClick(vcl::TObject* a_Sender)
{
    TfrmCoolDialog::btnReqOkClick(a_Sender);
    Data->SoundManager()->StopCurrentSound();
    Data->PlayVoice("KDMn1");
    Data->WaitForVoice();
    // Keys already taken in an unfinished all-keys run stay in m_Controls.
    CancelCapture();
    SetModalResult(vcl::mrOk);
}

void TfrmKeyConfig::btnReqCancelClick(vcl::TObject* a_Sender)
{
    TfrmCoolDialog::btnReqCancelClick(a_Sender);
    Data->SoundManager()->StopCurrentSound();
    Data->PlayVoice("KdMn2");
    Data->WaitForVoice();
    // Nothing is rolled back: m_Controls keeps its changes, so the caller has to drop them on
    // mrCancel.
    CancelCapture();
    SetModalResult(vcl::mrCancel);
}
