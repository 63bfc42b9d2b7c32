#include "PlayerDialog.h"

#include "Data.h"
#include "MenuStrings.h"
#include "PlayerNameDialog.h"
#include "ReqMessage.h"
#include "ScreenControls.h"
#include "TraceScope.h"

#include "vcl/Forms.h"

#include <memory>

namespace
{
constexpr int TEXT_CHOOSE = 5;
constexpr int TEXT_PLAYERS = 43;
constexpr int TEXT_OK = 58;
constexpr int TEXT_NEW = 74;
constexpr int TEXT_DELETE = 75;
constexpr int ROW_TOP = 132;
constexpr int ROW_LEFT = 100;
constexpr int BUTTONS_PER_ROW = 4;
constexpr int LEVEL_COUNT = 5;

// The player button's skin for the adventure's level index.
std::string LevelDefinition(int a_Level)
{
    return a_Level >= 0 && a_Level < LEVEL_COUNT ? "gdfPLevel" + std::to_string(a_Level + 1) : "gdfPLevelX";
}
} // namespace

void AskPlayerName(vcl::TComponent* a_Owner)
{
    auto dialog = vcl::MakeOwnedComponent<TfrmPlayerName>(a_Owner);
    dialog->ForceName();
    // Only a name confirmed with OK makes a player; a program that is ending leaves without one.
    bool confirmed = false;
    while (!confirmed && !vcl::Application().Terminated())
        confirmed = dialog->ShowModal() == vcl::mrOk && !dialog->txtPlayerName->Text().empty();
    if (confirmed)
        Data->CreateNewPlayer(dialog->txtPlayerName->Text());
}

TfrmPlayer::TfrmPlayer(vcl::TComponent* a_Owner) : TfrmCoolDialog(a_Owner, Data->Image(DATA_IMAGE_EDIT))
{
    btnNew = MakeSkinButton(this, "btnNew", {0, 472, 175, 539}, "gdfBtn",
                            vcl::TNotifyEvent::Of<&TfrmPlayer::btnNewClick>(this));
    btnDelete = MakeSkinButton(this, "btnDelete", {168, 472, 343, 539}, "gdfBtn",
                               vcl::TNotifyEvent::Of<&TfrmPlayer::btnDeleteClick>(this));
    for (int i = 0; i < BUTTON_COUNT; ++i)
    {
        const std::string name = "Player" + std::to_string(i + 1);
        Player[static_cast<size_t>(i)] =
            MakeSkinRadioButton(this, name.c_str(), {0, 0, 175, 67}, "gdfRadioBtn", {});
    }
    lblChoose = MakeScreenLabel(this, "lblChoose", 128, 88, 500, 40);
    lblChoose->SetAutoSize(true);
    lblChoose->Font().SetHeight(-13);
}

void TfrmPlayer::GDIFormShow(vcl::TObject* a_Sender)
{
    const TTraceScope trace(ClassName() + ".FormShow");
    TfrmCoolDialog::GDIFormShow(a_Sender);
    lblTitle->SetCaption(MenuString(TEXT_PLAYERS));
    lblChoose->SetCaption(FormatMenuString(TEXT_CHOOSE, {MenuString(TEXT_OK)}));
    btnNew->SetCaption(MenuString(TEXT_NEW));
    btnDelete->SetCaption(MenuString(TEXT_DELETE));
    FillPlayerButtons();
    const int width = Player[0]->Width() + 2;
    const int height = Player[0]->Height() + 2;
    for (int i = 0; i < BUTTON_COUNT; ++i)
    {
        TGDIRadioButton* button = Player[static_cast<size_t>(i)];
        button->SetBounds(ROW_LEFT + (i % BUTTONS_PER_ROW) * width, ROW_TOP + (i / BUTTONS_PER_ROW) * height,
                          button->Width(), button->Height());
    }
    btnReqCancel->SetEnabled(false);
    btnReqCancel->SetVisible(false);
    btnReqOk->SetLeft(Width() - btnReqOk->Width());
    const int count = Data->GetPlayerCount();
    btnDelete->SetEnabled(count > 0);
    btnNew->SetEnabled(count < BUTTON_COUNT);
    btnNew->SetBounds(0, Height() - btnNew->Height() - 2, btnNew->Width(), btnNew->Height());
    btnDelete->SetBounds(btnNew->Width(), btnNew->Top(), btnDelete->Width(), btnDelete->Height());
}

void TfrmPlayer::FillPlayerButtons()
{
    for (TGDIRadioButton* button : Player)
    {
        button->SetCaption("");
        button->SetEnabled(false);
        button->SetChecked(false);
        button->SetDefinition(Data->ButtonDef("gdfPLevelX"));
    }
    size_t next = 0;
    for (int slot = 0; slot < PLAYER_SLOT_COUNT; ++slot)
    {
        std::string name;
        int score = 0;
        int level = 0;
        Data->GetPlayerName(slot, name, score, level);
        if (name.empty())
            continue;
        TGDIRadioButton* button = Player[next];
        button->SetCaption(name);
        button->SetEnabled(true);
        button->SetDefinition(Data->ButtonDef(LevelDefinition(level)));
        m_Slots[next] = slot;
        if (slot == Data->MenuIni()->FCurrentPlayer)
            button->SetChecked(true);
        ++next;
    }
    const int count = Data->GetPlayerCount();
    btnDelete->SetEnabled(count > 0);
    btnDelete->SetVisible(count > 0);
    btnNew->SetEnabled(count < BUTTON_COUNT);
    btnNew->SetVisible(count < BUTTON_COUNT);
}

int TfrmPlayer::CheckedButton() const
{
    int checked = -1;
    for (int i = 0; i < BUTTON_COUNT; ++i)
    {
        if (Player[static_cast<size_t>(i)]->GetChecked())
            checked = i;
    }
    return checked;
}

void TfrmPlayer::btnNewClick(vcl::TObject*)
{
    const TTraceScope trace(ClassName() + ".btnNewClick");
    PlayNewVoice("Mn_Kdo26", true);
    {
        auto dialog = vcl::MakeOwnedComponent<TfrmPlayerName>(this);
        if (dialog->ShowModal() == vcl::mrOk && !dialog->txtPlayerName->Text().empty())
            Data->CreateNewPlayer(dialog->txtPlayerName->Text());
    }
    FillPlayerButtons();
}

void TfrmPlayer::btnDeleteClick(vcl::TObject*)
{
    const TTraceScope trace(ClassName() + ".btnDeleteClick");
    const int checked = CheckedButton();
    if (checked < 0)
        return;
    const auto index = static_cast<size_t>(checked);
    PlayNewVoice("Mn_Kdo27", true);
    if (ConfirmDeletePlayer(Player[index]->Caption()))
    {
        Data->DeletePlayer(m_Slots[index]);
        for (int slot = 0; slot < PLAYER_SLOT_COUNT; ++slot)
        {
            std::string name;
            int score = 0;
            int level = 0;
            Data->GetPlayerName(slot, name, score, level);
            if (!name.empty())
                Data->MenuIni()->FCurrentPlayer = slot;
        }
        FillPlayerButtons();
    }
    if (Data->GetPlayerCount() < 1)
    {
        Data->MenuIni()->FCurrentPlayer = -1;
        AskForNewPlayer();
        FillPlayerButtons();
    }
}

void TfrmPlayer::btnReqOkClick(vcl::TObject* a_Sender)
{
    TfrmCoolDialog::btnReqOkClick(a_Sender);
    PlayNewVoice("KDMn1", true);
    const int checked = CheckedButton();
    Data->MenuIni()->FCurrentPlayer = checked < 0 ? -1 : m_Slots[static_cast<size_t>(checked)];
    if (Data->MenuIni()->FCurrentPlayer == -1)
        AskForNewPlayer();
    Data->LoadPlayer(Data->MenuIni()->FCurrentPlayer);
}

void TfrmPlayer::AskForNewPlayer()
{
    const TTraceScope trace(ClassName() + ".AskForNewPlayer");
    AskPlayerName(this);
}
