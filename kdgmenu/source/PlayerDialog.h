#pragma once
// The player list: up to eight players, one per save-game slot, packed to the front in
// slot order; choose the current player, make a new one or delete one. The list
// cannot be closed without a player. Its caller shows it modally and frees it.

#include "CoolDialog.h"
#include "GDIRadioButton.h"

#include <array>
#include <string>

class TfrmPlayer : public TfrmCoolDialog
{
public:
    static constexpr int BUTTON_COUNT = 8;

    explicit TfrmPlayer(vcl::TComponent* a_Owner);

    // Texts, the player buttons, the layout; Cancel hidden.
    void GDIFormShow(vcl::TObject* a_Sender) override;
    // The name dialog with Cancel; a name given makes a new player.
    void btnNewClick(vcl::TObject* a_Sender);
    // The checked player, after the delete question; nothing while none is checked.
    // With no player left a new one must be named.
    void btnDeleteClick(vcl::TObject* a_Sender);
    // The checked player becomes current (a new one when none is) and is loaded.
    void btnReqOkClick(vcl::TObject* a_Sender) override;
    // The name dialog without Cancel until a name is given; that player is made.
    void AskForNewPlayer();
    // One button per named player, the current one checked; New and Delete as the
    // count allows.
    void FillPlayerButtons();

    TGDIButton* btnNew;
    TGDIButton* btnDelete;
    std::array<TGDIRadioButton*, BUTTON_COUNT> Player{};
    vcl::TLabel* lblChoose;

private:
    // The last checked player button; null when none is.
    int CheckedButton() const;

    std::array<int, BUTTON_COUNT> m_Slots{};
};

// The name dialog without Cancel, shown over a_Owner until a name is given; that
// player is made and becomes current.
void AskPlayerName(vcl::TComponent* a_Owner);
