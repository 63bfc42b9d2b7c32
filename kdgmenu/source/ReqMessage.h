#pragma once
// The program's one request dialog, made at start-up after the data module and owned
// by the application, and the requests that show it: the delete and quit questions
// and the key configuration's two notices. Each request sets the message, buttons and
// all three voices it needs (empty where it has none) before the dialog shows.

#include "CoolDialog.h"

#include <string>
#include <utility>

class TfrmReqMessage : public TfrmCoolDialog
{
public:
    // On the data module's picture "MessBgnd".
    explicit TfrmReqMessage(vcl::TComponent* a_Owner);

    void SetMessage(const std::string& a_Text) { lblMessageBlock->SetCaption(a_Text); }
    // The voices played after OK and after Cancel; empty plays nothing. A request sets
    // only the voices it names: the others stay as an earlier request left them.
    void SetAnswerVoices(std::string a_OkVoice, std::string a_CancelVoice);
    // The voice played when shown.
    void SetShowVoice(std::string a_ShowVoice) { m_ShowVoice = std::move(a_ShowVoice); }
    const std::string& OkVoice() const { return m_OkVoice; }
    const std::string& CancelVoice() const { return m_CancelVoice; }
    const std::string& ShowVoice() const { return m_ShowVoice; }

    // The base show, then the voice stopped and ShowVoice played.
    void GDIFormShow(vcl::TObject* a_Sender) override;
    // The base handler, then OkVoice (CancelVoice) in place of the voice playing.
    void btnReqOkClick(vcl::TObject* a_Sender) override;
    void btnReqCancelClick(vcl::TObject* a_Sender) override;

    vcl::TLabel* lblMessageBlock;

protected:
    // No title; Cancel entry 61, OK entry 60.
    void LoadCaptions() override;

private:
    // Stops the voice playing and plays a_Voice; nothing for an empty name.
    static void PlayInstead(const std::string& a_Voice);

    std::string m_OkVoice;
    std::string m_CancelVoice;
    std::string m_ShowVoice;
};

// The request dialog; set by the application before the dialog's creation handler.
extern TfrmReqMessage* frmReqMessage;

// Entry 4 filled with a_Name; true when OK was chosen.
bool ConfirmDeletePlayer(const std::string& a_Name);
// Entry 15; true when OK was chosen.
bool ConfirmQuit();
// Entries 26 and 27 with OK alone (captioned entry 58, at the right edge); OK and
// Cancel are as before afterwards. True when OK was chosen.
bool ShowKeyNotAllowed();
bool ShowKeyInUse();
