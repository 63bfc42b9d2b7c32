#pragma once
// The key configuration: binds a keyboard key to each of the game's seven keyboard
// actions on a working copy of the player's control settings, which the options dialog
// fills before and takes back after an OK. A key button waits for a key (one button,
// or all seven in turn); a key without a name, or one that another action shows,
// is refused with a notice and the wait goes on. Escape gives the waiting button its
// key back.

#include "CoolDialog.h"
#include "GameSettings.h"

#include "vcl/Edit.h"
#include "vcl/Label.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

class TfrmKeyConfig : public TfrmCoolDialog
{
public:
    static constexpr int ACTION_COUNT = 7;
    // Capture modes: none, one key, all keys in turn.
    static constexpr int CAPTURE_NONE = 0;
    static constexpr int CAPTURE_ONE = 1;
    static constexpr int CAPTURE_ALL = 2;

    explicit TfrmKeyConfig(vcl::TComponent* a_Owner);

    // The working control settings.
    TControls& Controls() { return m_Controls; }
    int CaptureMode() const { return m_CaptureMode; }
    // The key button that waits for a key; null when none does.
    TGDIButton* CaptureTarget() const { return m_Target; }

    void GDIFormShow(vcl::TObject* a_Sender) override;
    // The form's key-up handler (key preview): Escape cancels the wait; while a button
    // waits, the released key is bound or refused.
    void FormKeyDown(vcl::TObject* a_Sender, WORD& a_Key, vcl::TShiftState a_Shift);
    // Any of the seven key buttons: that button waits for a key.
    void KeyButtonClick(vcl::TObject* a_Sender);
    // All seven buttons wait in turn, from btnLeft.
    void btnConfigClick(vcl::TObject* a_Sender);
    // The defaults of "Settings\static.ini".
    void btnDefaultClick(vcl::TObject* a_Sender);
    void btnReqOkClick(vcl::TObject* a_Sender) override;
    void btnReqCancelClick(vcl::TObject* a_Sender) override;

    // Arrow keys as arrow skins without caption; other keys by name, on the square
    // skin for names of one character and the long skin otherwise.
    void ShowKey(TGDIButton& a_Button, int32_t a_Code);
    // The key a button shows; none for a blank button.
    std::optional<int32_t> KeyOfButton(const TGDIButton& a_Button) const;
    void ShowBindings();
    // Blank buttons leave their action's binding as it was.
    void CollectBindings();
    void SetCaptureMode(int a_Mode);
    // Another button than the waiting one shows a_Code.
    bool ButtonShowsKey(const TGDIButton& a_Button, int32_t a_Code) const;
    bool KeyInUse(int32_t a_Code) const;
    // The next button of the all-keys order; false after the last.
    bool NextCaptureTarget();
    // The waiting button gets its skin and caption back and the wait ends.
    void CancelCapture();

    TGDIButton* btnForward;
    TGDIButton* btnBack;
    TGDIButton* btnLeft;
    TGDIButton* btnRight;
    TGDIButton* btnShoot;
    TGDIButton* btnJump;
    TGDIButton* btnSideStep;
    TGDIButton* btnConfig;
    TGDIButton* btnDefault;
    vcl::TLabel* lblTextBlock;
    vcl::TEdit* EditKey;

protected:
    // Arrow keys are wanted.
    void WndProc(vcl::TMessage& a_Message) override;

private:
    struct TKeyAction
    {
        TGDIButton* Button;
        vcl::TLabel* Label;
        int Text;
        int32_t TControls::*Binding;
    };

    TGDIButton* NewButton(const char* a_Name, int a_Left, int a_Top, const char* a_Definition,
                          vcl::TNotifyEvent a_OnClick);
    TKeyAction* ActionOf(const TGDIButton* a_Button);
    // The notice of a refused key, the key field hidden meanwhile.
    void RefuseKey(bool (*a_Notice)());
    std::string KeyName(int32_t a_Code) const;

    // In the all-keys order: left, forward, right, back, shoot, jump, side step.
    std::array<TKeyAction, ACTION_COUNT> m_Actions{};
    TControls m_Controls;
    int m_CaptureMode = CAPTURE_NONE;
    TGDIButton* m_Target = nullptr;
    TGDIButtonDefinition* m_TargetDefinition = nullptr;
    std::string m_TargetCaption;
};
