#pragma once
// The name dialog: asks for a new player's name, 1 to 12 characters, on the request
// dialog's picture. Its caller shows it modally, reads txtPlayerName and frees it.

#include "CoolDialog.h"

#include "vcl/Edit.h"

class TfrmPlayerName : public TfrmCoolDialog
{
public:
    static constexpr int NAME_LENGTH = 12;

    explicit TfrmPlayerName(vcl::TComponent* a_Owner);

    // A proposed name, all of it selected; OK only with a name; the voice "KdMn7".
    void GDIFormShow(vcl::TObject* a_Sender) override;
    // OK enabled exactly while there is a name.
    void txtPlayerNameChange(vcl::TObject* a_Sender);
    void btnReqOkClick(vcl::TObject* a_Sender) override;
    void btnReqCancelClick(vcl::TObject* a_Sender) override;
    // The agent, then the help file at the name's topic.
    void btnReqHelpClick(vcl::TObject* a_Sender);
    // Cancel hidden and OK at the right edge: a name must be given.
    void ForceName();

    vcl::TLabel* lblEnterName;
    vcl::TEdit* txtPlayerName;
};
