#pragma once
// The menu's main screen, on the background "MainScre": adventure, quick play or high
// scores, the player list and the options; the root of the screens' history. The
// first time it shows in a program run it loads the current player, or asks for a
// new one when there is none.

#include "GameMenuScreen.h"
#include "GDIRadioButton.h"

class TfrmMainScreen : public TGameMenuScreen
{
public:
    explicit TfrmMainScreen(vcl::TComponent* a_Owner);

    // The base creation; the screen becomes the root of the history.
    void FormCreate(vcl::TObject* a_Sender);
    void FormDestroy(vcl::TObject* a_Sender);
    // Texts, Previous hidden, the game mode's button checked (adventure when none).
    void FormShow(vcl::TObject* a_Sender);
    // OnShowScreen: the title, the first-run player, the music volume, the greeting.
    void MainScreenShown(vcl::TObject* a_Sender);
    void BtnAvontuurClick(vcl::TObject* a_Sender);
    void BtnQuickPlayClick(vcl::TObject* a_Sender);
    void BtnHighScoreClick(vcl::TObject* a_Sender);
    // On along the road of the checked choice.
    void BtnNextClick(vcl::TObject* a_Sender);
    // The options dialog over the darkened screen.
    void btnOptionsClick(vcl::TObject* a_Sender);
    // The player list over the darkened screen, then the greeting of the player chosen.
    void btnPlayerClick(vcl::TObject* a_Sender);
    void BtnQuitClick(vcl::TObject* a_Sender);
    // The name dialog over the darkened screen until a new player is named.
    void AskForNewPlayer();

    vcl::TLabel* lblTextBlock;
    TGDIButton* btnPlayer;
    TGDIButton* btnOptions;
    TGDIRadioButton* BtnAvontuur;
    TGDIRadioButton* BtnQuickPlay;
    TGDIRadioButton* BtnHighScore;

private:
    void ShowGreeting();
    void ChooseMode(uint8_t a_GameMode, const char* a_Voice);
};
