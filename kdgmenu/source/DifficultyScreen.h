#pragma once
// The difficulty screen: easy, normal or hard for the adventure or the quick play the
// player is on, on the background "Difficul".

#include "GameMenuScreen.h"
#include "GDIRadioButton.h"

#include <array>

class TfrmDifficulty : public TGameMenuScreen
{
public:
    static constexpr int DIFFICULTY_COUNT = 3;

    explicit TfrmDifficulty(vcl::TComponent* a_Owner);

    void FormCreate(vcl::TObject* a_Sender);
    void FormDestroy(vcl::TObject* a_Sender);
    // Texts and the difficulty of the game mode's state checked.
    void FormShow(vcl::TObject* a_Sender);
    void btnEasyDClick(vcl::TObject*) { ChooseDifficulty(0); }
    void BtnNormalDClick(vcl::TObject*) { ChooseDifficulty(1); }
    void BtnHardDClick(vcl::TObject*) { ChooseDifficulty(2); }
    // On to the start-game screen.
    void BtnNextClick(vcl::TObject* a_Sender);
    void BtnPreviousClick(vcl::TObject* a_Sender);
    // The quit question, the screen darkened before its voice.
    void BtnQuitClick(vcl::TObject* a_Sender);

    vcl::TLabel* lblDifficulty;
    TGDIRadioButton* btnEasyD;
    TGDIRadioButton* BtnNormalD;
    TGDIRadioButton* BtnHardD;

private:
    void ChooseDifficulty(uint8_t a_Difficulty);
    std::array<TGDIRadioButton*, DIFFICULTY_COUNT> Buttons() const
    {
        return {btnEasyD, BtnNormalD, BtnHardD};
    }
};

class TKdGameState;
// The state whose difficulty and level the game mode plays: quick play for mode 1, the
// adventure for mode 2; null for the other modes.
TKdGameState* GameModeState(uint8_t a_GameMode);
