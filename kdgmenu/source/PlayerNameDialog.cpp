/*
 * Asks for a name in one edit box and keeps OK tied to whether the box holds text. The constructor
 * builds the controls and leaves the edit hidden; the show handler fills in a proposal, reveals
 * the edit and gives it the focus. OK and Cancel run the base handler, play a voice, wait for it
 * and then set the modal result.
 */
#include "PlayerNameDialog.h"

#include "Data.h"
#include "MenuStrings.h"
#include "ScreenControls.h"
#include "TraceScope.h"

#include "vcl/Forms.h"
#include "win32/Help.h"

namespace
{
constexpr int TEXT_ENTER_NAME = 7;
constexpr int TEXT_PROPOSED_NAME = 8;
constexpr int HELP_TOPIC_NAME = 20;
} // namespace

TfrmPlayerName::TfrmPlayerName(vcl::TComponent* a_Owner)
    : TfrmCoolDialog(a_Owner, Data->Image(DATA_IMAGE_MESSAGE))
{
    lblEnterName = MakeScreenLabel(this, "lblEnterName", 40, 85, 289, 61);
    lblEnterName->Font().SetColor(vcl::clYellow);
    lblEnterName->Font().SetStyle(vcl::fsBold);
    lblEnterName->Font().SetHeight(-24);
    lblEnterName->SetWordWrap(true);
    lblEnterName->SetLayout(vcl::TTextLayout::tlBottom);
    txtPlayerName = new vcl::TEdit(this);
    txtPlayerName->SetName("txtPlayerName");
    txtPlayerName->SetParent(this);
    txtPlayerName->SetBounds(72, 168, 233, 29);
    txtPlayerName->SetBorderStyle(vcl::TBorderStyle::bsNone);
    txtPlayerName->SetColor(vcl::clWhite);
    txtPlayerName->Font().SetColor(vcl::clBlack);
    txtPlayerName->Font().SetHeight(-16);
    // Typing stops at 12 characters; the lower limit of one comes from OK being disabled while the
    // text is empty.
    txtPlayerName->SetMaxLength(NAME_LENGTH);
    txtPlayerName->SetOnChange(vcl::TNotifyEvent::Of<&TfrmPlayerName::txtPlayerNameChange>(this));
    btnReqHelp->SetOnClick(vcl::TNotifyEvent::Of<&TfrmPlayerName::btnReqHelpClick>(this));
    lblTitle->SetCaption("");
    txtPlayerName->SetVisible(false);
}

void TfrmPlayerName::GDIFormShow(vcl::TObject* a_Sender)
{
    const TTraceScope trace(ClassName() + ".GDIFormShow");
    TfrmCoolDialog::GDIFormShow(a_Sender);
    lblTitle->SetCaption("");
    txtPlayerName->SetText(MenuString(TEXT_PROPOSED_NAME));
    txtPlayerName->SelectAll();
    // Sets OK straight from the proposal, so its state does not depend on a change event from the
    // text set above.
    btnReqOk->SetEnabled(!txtPlayerName->Text().empty());
    lblEnterName->SetCaption(FormatMenuString(TEXT_ENTER_NAME, {btnReqOk->Caption()}));
    // A hidden control cannot take the focus, so the edit must be visible before it becomes the
    // active control.
    txtPlayerName->SetVisible(true);
    SetActiveControl(txtPlayerName);
    txtPlayerName->SelectAll();
    btnReqHelp->SetVisible(false);
    PlayNewVoice("KdMn7", false);
}

void TfrmPlayerName::txtPlayerNameChange(vcl::TObject*)
{
    btnReqOk->SetEnabled(!txtPlayerName->Text().empty());
}

void TfrmPlayerName::btnReqOkClick(vcl::TObject* a_Sender)
{
    TfrmCoolDialog::btnReqOkClick(a_Sender);
    Data->PlayVoice("KDMn1");
    Data->WaitForVoice();
    // Set only after the wait, so the dialog stays up while the voice plays.
    SetModalResult(vcl::mrOk);
}

void TfrmPlayerName::btnReqCancelClick(vcl::TObject* a_Sender)
{
    TfrmCoolDialog::btnReqCancelClick(a_Sender);
    Data->PlayVoice("KdMn2");
    Data->WaitForVoice();
    SetModalResult(vcl::mrCancel);
}

void TfrmPlayerName::btnReqHelpClick(vcl::TObject* a_Sender)
{
    TfrmCoolDialog::btnReqHelpClick(a_Sender);
    vcl::Application().HelpCommand(HELP_CONTEXT, HELP_TOPIC_NAME);
}

void TfrmPlayerName::ForceName()
{
    btnReqCancel->SetVisible(false);
    btnReqOk->SetLeft(Width() - btnReqOk->Width());
}
