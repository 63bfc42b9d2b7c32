/*
 * Runs one reused dialog either as a question with OK and Cancel or as a notice with OK alone, and
 * reports whether OK was chosen. The public functions pick the text and hand it to Ask or Notify,
 * which set up frmReqMessage, show it modally and read the result. The dialog keeps its captions,
 * positions and voices between requests, so what one request changes can reach the next.
 */
#include "ReqMessage.h"

#include "Data.h"
#include "MenuStrings.h"

#include "vcl/Form.h"

TfrmReqMessage* frmReqMessage = nullptr;

namespace
{
constexpr int MESSAGE_FONT_HEIGHT = -19;
// [MenuStrings] entries.
constexpr int TEXT_DELETE_PLAYER = 4;
constexpr int TEXT_QUIT = 15;
constexpr int TEXT_KEY_NOT_ALLOWED = 26;
constexpr int TEXT_KEY_IN_USE = 27;
constexpr int TEXT_NOTICE_OK = 58;
constexpr int TEXT_REQUEST_OK = 60;
constexpr int TEXT_REQUEST_CANCEL = 61;

// A question with OK and Cancel and no help.
bool Ask(const std::string& a_Message)
{
    // Used without a null check, so the dialog must exist before the first request.
    TfrmReqMessage* dialog = frmReqMessage;
    dialog->SetMessage(a_Message);
    dialog->btnReqCancel->SetCaption(MenuString(TEXT_REQUEST_CANCEL));
    dialog->btnReqOk->SetCaption(MenuString(TEXT_REQUEST_OK));
    dialog->btnReqHelp->SetVisible(false);
    dialog->SetAnswerVoices("KDMn3", "KDMn4");
    return dialog->ShowModal() == vcl::mrOk;
}

// A notice with OK alone at the right edge; the buttons as they were afterwards.
bool Notify(const std::string& a_Message)
{
    TfrmReqMessage* dialog = frmReqMessage;
    dialog->SetMessage(a_Message);
    TGDIButton* ok = dialog->btnReqOk;
    // Saved because the next question uses the same button: Ask sets the caption again but not the
    // position.
    const int oldLeft = ok->Left();
    const std::string oldCaption = ok->Caption();
    dialog->btnReqCancel->SetVisible(false);
    ok->SetLeft(dialog->Width() - ok->Width());
    ok->SetCaption(MenuString(TEXT_NOTICE_OK));
    const bool confirmed = dialog->ShowModal() == vcl::mrOk;
    // Ask sets Cancel's caption but not its visibility, so a Cancel left hidden here would be
    // missing from the next question.
    dialog->btnReqCancel->SetVisible(true);
    ok->SetLeft(oldLeft);
    ok->SetCaption(oldCaption);
    dialog->btnReqHelp->SetVisible(false);
    return confirmed;
}
} // namespace

TfrmReqMessage::TfrmReqMessage(vcl::TComponent* a_Owner)
    : TfrmCoolDialog(a_Owner, Data->Image(DATA_IMAGE_MESSAGE))
{
    lblMessageBlock = new vcl::TLabel(this);
    lblMessageBlock->SetName("lblMessageBlock");
    lblMessageBlock->SetParent(this);
    lblMessageBlock->SetAutoSize(false);
    lblMessageBlock->SetWordWrap(true);
    lblMessageBlock->SetBounds(40, 85, 361, 103);
    lblMessageBlock->Font().SetColor(vcl::clWhite);
    lblMessageBlock->Font().SetName("Comic Sans MS");
    lblMessageBlock->Font().SetHeight(MESSAGE_FONT_HEIGHT);
    lblMessageBlock->SetTransparent(true);
}

void TfrmReqMessage::LoadCaptions()
{
    lblTitle->SetCaption("");
    btnReqCancel->SetCaption(MenuString(TEXT_REQUEST_CANCEL));
    btnReqOk->SetCaption(MenuString(TEXT_REQUEST_OK));
    SetAnswerVoices("", "");
    SetShowVoice("");
}

void TfrmReqMessage::SetAnswerVoices(std::string a_OkVoice, std::string a_CancelVoice)
{
    m_OkVoice = std::move(a_OkVoice);
    m_CancelVoice = std::move(a_CancelVoice);
}

void TfrmReqMessage::GDIFormShow(vcl::TObject* a_Sender)
{
    TfrmCoolDialog::GDIFormShow(a_Sender);
    // Stops the current sound even when there is no voice to show with, whereas PlayInstead leaves
    // it running for an empty name.
    Data->SoundManager()->StopCurrentSound();
    Data->PlayVoice(m_ShowVoice);
}

void TfrmReqMessage::btnReqOkClick(vcl::TObject* a_Sender)
{
    TfrmCoolDialog::btnReqOkClick(a_Sender);
    PlayInstead(m_OkVoice);
}

void TfrmReqMessage::btnReqCancelClick(vcl::TObject* a_Sender)
{
    TfrmCoolDialog::btnReqCancelClick(a_Sender);
    PlayInstead(m_CancelVoice);
}

void TfrmReqMessage::PlayInstead(const std::string& a_Voice)
{
    if (a_Voice.empty())
        return;
    Data->SoundManager()->StopCurrentSound();
    Data->PlayVoice(a_Voice);
}

bool ConfirmDeletePlayer(const std::string& a_Name)
{
    // Must come before Ask, because the voice is played as the dialog shows, inside Ask's modal
    // call.
    frmReqMessage->SetShowVoice("KdMn8");
    return Ask(FormatMenuString(TEXT_DELETE_PLAYER, {a_Name}));
}

bool ConfirmQuit()
{
    return Ask(MenuString(TEXT_QUIT));
}

bool ShowKeyNotAllowed()
{
    return Notify(MenuString(TEXT_KEY_NOT_ALLOWED));
}

bool ShowKeyInUse()
{
    return Notify(MenuString(TEXT_KEY_IN_USE));
}
