#pragma once
// The login prompt: a modal form that asks for a user name and a password when a
// database wants a login and no login function is set. The last accepted user name is
// remembered in "CORVANTA.INI" of the game folder; the password is only
// handed back to the caller and drawn with a password character, never stored.
// The form owns its labels, edit fields and buttons.

#include "vcl/Edit.h"
#include "vcl/Form.h"
#include "vcl/Label.h"

#include <string>

class TWexButton;

class TfrmLoginPrompt : public vcl::TForm
{
public:
    // Caption "Inloggen", 326 x 132, the user name field active.
    explicit TfrmLoginPrompt(vcl::TComponent* a_Owner);
    ~TfrmLoginPrompt() noexcept(false) override;

    vcl::TLabel* lblUsername;
    vcl::TLabel* lblPassword;
    vcl::TEdit* txtUserName;
    vcl::TEdit* txtPassword;
    TWexButton* btnOk;
    TWexButton* btnCancel;

    // An empty user name is refused with a warning: the form stays open on that field.
    void btnOkClick(vcl::TObject* a_Sender);
};

// The remembered user name, with a_UserName as it was when none is remembered.
void ReadLastUserName(std::string& a_UserName);
// Remembers a_UserName; the password is not written.
void SaveLastUserName(const std::string& a_UserName, const std::string& a_Password);
// Shows a_Form modally with the remembered (else the given) user name and the given
// password. OK with a user name answers true, hands both texts back and remembers the
// name; otherwise the password is left as the caller passed it and nothing is stored.
bool ExecuteLoginPrompt(TfrmLoginPrompt& a_Form, std::string& a_UserName, std::string& a_Password);
// ExecuteLoginPrompt on a form of its own.
bool ShowLoginPrompt(std::string& a_UserName, std::string& a_Password);
