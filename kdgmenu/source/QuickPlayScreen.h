#pragma once
// The quick-play screen: one of five levels, those the player's adventure has reached
// (all five once an adventure was completed), on the background "QuickPla".

#include "GameMenuScreen.h"
#include "GDIRadioButton.h"

#include <array>

class TfrmQuickPlay : public TGameMenuScreen
{
public:
    static constexpr int LEVEL_COUNT = 5;

    explicit TfrmQuickPlay(vcl::TComponent* a_Owner);

    void FormCreate(vcl::TObject* a_Sender);
    void FormDestroy(vcl::TObject* a_Sender);
    // Texts, the quick play's level checked and the levels reached enabled.
    void FormShow(vcl::TObject* a_Sender);
    // In quick play only: the level chosen and its voice.
    void btnLevel1Click(vcl::TObject*) { ChooseLevel(0); }
    void btnLevel2Click(vcl::TObject*) { ChooseLevel(1); }
    void btnLevel3Click(vcl::TObject*) { ChooseLevel(2); }
    void btnLevel4Click(vcl::TObject*) { ChooseLevel(3); }
    void btnLevel5Click(vcl::TObject*) { ChooseLevel(4); }
    // On to the difficulty.
    void BtnNextClick(vcl::TObject* a_Sender);
    void BtnPreviousClick(vcl::TObject* a_Sender);
    void BtnQuitClick(vcl::TObject* a_Sender);

    std::array<TGDIRadioButton*, LEVEL_COUNT> btnLevel{};
    vcl::TLabel* lblSelectLevel;

private:
    void ChooseLevel(int a_Index);
};

// Whether quick play offers the level of index a_Index (0 to 4) to a player whose
// adventure stands at a_AdventureLevel; a_Gloam opens all five.
bool QuickPlayLevelOpen(int a_Index, int a_AdventureLevel, bool a_Gloam);
