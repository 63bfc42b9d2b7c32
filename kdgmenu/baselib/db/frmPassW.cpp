/*
 * Shows a modal login dialog, built in code, and hands the entered name and password back through
 * reference parameters. ShowLoginPrompt creates the form and ExecuteLoginPrompt runs it: it fills
 * in the name remembered in an INI file, waits for the user and stores the new name after OK. The
 * OK handler keeps the dialog open while the name is empty.
 */
#include "frmPassW.h"

#include "WexMessages.h"

#include "WexButton.h"

#include "vcl/Forms.h"
#include "vcl/IniFiles.h"

namespace
{
constexpr const char* kIniName = "CORVANTA.INI";
constexpr const char* kSection = "Login";
constexpr const char* kKey = "UserName";

void UseDialogFont(vcl::TControl& a_Control)
{
    a_Control.Font().SetName("MS Sans Serif");
    a_Control.Font().SetHeight(-11);
}

// The form is both owner, which frees the label, and parent, which displays it.
vcl::TLabel* MakeLabel(vcl::TForm* a_Form, int a_Top, const char* a_Caption)
{
    auto* label = new vcl::TLabel(a_Form);
    label->SetParent(a_Form);
    label->SetAutoSize(false);
    label->SetBounds(24, a_Top, 97, 17);
    label->SetCaption(a_Caption);
    return label;
}

vcl::TEdit* MakeEdit(vcl::TForm* a_Form, int a_Top)
{
    auto* edit = new vcl::TEdit(a_Form);
    edit->SetParent(a_Form);
    edit->SetBounds(128, a_Top, 177, 21);
    return edit;
}

TWexButton* MakeButton(vcl::TForm* a_Form, int a_Left, TWexButtonKind a_Kind)
{
    auto* button = new TWexButton(a_Form);
    button->SetParent(a_Form);
    button->SetBounds(a_Left, 96, 104, 24);
    button->SetKind(a_Kind);
    button->SetMargin(4);
    UseDialogFont(*button);
    button->Font().SetColor(vcl::clBtnText);
    return button;
}
} // namespace

TfrmLoginPrompt::TfrmLoginPrompt(vcl::TComponent* a_Owner) : vcl::TForm(a_Owner)
{
    SetCaption("Inloggen");
    SetBorderStyle(vcl::TFormBorderStyle::bsDialog);
    UseDialogFont(*this);
    SetClientSize(326, 132);
    // Centres the form; this must follow SetClientSize, which determines the outer size. A width
    // of 336 on a 1920 screen gives left 792.
    SetBounds((vcl::Screen().Width() - Width()) / 2, (vcl::Screen().Height() - Height()) / 2, Width(),
              Height());
    lblUsername = MakeLabel(this, 24, "&Gebruikersnaam");
    lblPassword = MakeLabel(this, 56, "&Wachtwoord");
    txtUserName = MakeEdit(this, 20);
    txtPassword = MakeEdit(this, 52);
    lblUsername->SetFocusControl(txtUserName);
    lblPassword->SetFocusControl(txtPassword);
    txtPassword->SetPasswordChar('*');
    btnOk = MakeButton(this, 96, bkOK);
    btnOk->SetOnClick(vcl::TNotifyEvent::Of<&TfrmLoginPrompt::btnOkClick>(this));
    btnCancel = MakeButton(this, 200, bkCancel);
    SetActiveControl(txtUserName);
}

TfrmLoginPrompt::~TfrmLoginPrompt() noexcept(false) = default;

void TfrmLoginPrompt::btnOkClick(vcl::TObject* /*a_Sender*/)
{
    if (txtUserName->Text().empty())
    {
        ShowWarning("U dient een gebruikersnaam in te voeren.");
        txtUserName->SetVisible(true);
        SetActiveControl(txtUserName);
        // mrNone cancels the closing that the OK click started, so the user can correct the name.
        SetModalResult(vcl::mrNone);
    }
}

void ReadLastUserName(std::string& a_UserName)
{
    vcl::TIniFile ini(kIniName);
    // The incoming name serves as the default when the file holds none.
    a_UserName = ini.ReadString(kSection, kKey, a_UserName);
}

void SaveLastUserName(const std::string& a_UserName, const std::string& /*a_Password*/)
{
    vcl::TIniFile ini(kIniName);
    ini.WriteString(kSection, kKey, a_UserName);
}

// A remembered name replaces a_UserName even if the user then cancels; a_Password changes only
// after OK.
bool ExecuteLoginPrompt(TfrmLoginPrompt& a_Form, std::string& a_UserName, std::string& a_Password)
{
    ReadLastUserName(a_UserName);
    a_Form.txtUserName->SetText(a_UserName);
    a_Form.txtPassword->SetText(a_Password);
    if (a_Form.ShowModal() != vcl::mrOk)
    {
        return false;
    }
    a_UserName = a_Form.txtUserName->Text();
    a_Password = a_Form.txtPassword->Text();
    // Only the name is written to the file, not the password.
    SaveLastUserName(a_UserName, a_Password);
    return !a_UserName.empty();
}

bool ShowLoginPrompt(std::string& a_UserName, std::string& a_Password)
{
    TfrmLoginPrompt form(nullptr);
    return ExecuteLoginPrompt(form, a_UserName, a_Password);
}
