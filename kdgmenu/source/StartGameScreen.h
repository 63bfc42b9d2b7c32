#pragma once
// The start-game screen: what the player is about to play (level, input device, name,
// score, difficulty) and the button that ends the menu to run the game, on the
// background "StartGam".

#include "GameMenuScreen.h"

class TfrmStartGame : public TGameMenuScreen
{
public:
    explicit TfrmStartGame(vcl::TComponent* a_Owner);

    void FormCreate(vcl::TObject* a_Sender);
    void FormDestroy(vcl::TObject* a_Sender);
    // The summary of the game mode's state and the player.
    void FormShow(vcl::TObject* a_Sender);
    // The base help, then the agent on the quick play's or the adventure's context.
    void btnHelpClick(vcl::TObject* a_Sender);
    // Starts the game: the menu ends and hands the run over.
    void BtnNextClick(vcl::TObject* a_Sender);
    void BtnPreviousClick(vcl::TObject* a_Sender);
    void BtnQuitClick(vcl::TObject* a_Sender);

    TGDIButton* AdvLevelBtn;
    TGDIButton* btnControl;
    vcl::TLabel* lblLevelTitle;
    vcl::TLabel* lblControlTitle;
    vcl::TLabel* lblLevelName;
    vcl::TLabel* lblPlayerNameText;
    vcl::TLabel* lblPlayerInfo;
    vcl::TLabel* lblPlayerScoreText;
    vcl::TLabel* lblScore;
    vcl::TLabel* lblDifficultyText;
    vcl::TLabel* lblDifficulty;
    vcl::TLabel* lblTextBlock;
};
