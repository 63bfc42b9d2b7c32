/*
 * Offers five level buttons and stores the pick in the player's save game. Each show rebuilds the
 * texts, clears the buttons, checks the stored level and enables the levels that
 * QuickPlayLevelOpen allows. A click goes through ChooseLevel, and Next moves on to the difficulty
 * screen. One index, 0 to 4, picks a button's definition, caption, voice and stored level, so the
 * tables must stay in the same order.
 */
#include "QuickPlayScreen.h"

#include "Data.h"
#include "DifficultyScreen.h"
#include "MenuStrings.h"
#include "ScreenControls.h"
#include "TraceScope.h"

namespace
{
constexpr int TEXT_SELECT_LEVEL = 3;
constexpr int TEXT_QUICK_PLAY = 45;
// The other level captions follow this entry, so index 4 uses entry 57.
constexpr int TEXT_FIRST_LEVEL = 53;
constexpr const char* LEVEL_DEFINITIONS[TfrmQuickPlay::LEVEL_COUNT] = {
    "gdfLevel1Btn", "gdflevel2Btn", "gdfLevel3Btn", "gdfLevel4Btn", "gdfLevel5Btn"};
constexpr const char* LEVEL_VOICES[TfrmQuickPlay::LEVEL_COUNT] = {"KdMn38", "KdMn39", "KdMn40", "KdMn41",
                                                                  "KdMn42"};
} // namespace

bool QuickPlayLevelOpen(int a_Index, int a_AdventureLevel, bool a_Gloam)
{
    // The fifth level opens only with a completed adventure (index 5 is never reached).
    constexpr int LAST_LEVEL_NEEDS = 5;
    if (a_Gloam)
        return true;
    // Indexes 0 to 3 need an adventure level at least equal to the index: level 0 opens only index
    // 0, and level 2 opens 0, 1 and 2. Index 4 needs 5, so a player at level 4 still has four
    // buttons open.
    return a_AdventureLevel >= (a_Index == TfrmQuickPlay::LEVEL_COUNT - 1 ? LAST_LEVEL_NEEDS : a_Index);
}

TfrmQuickPlay::TfrmQuickPlay(vcl::TComponent* a_Owner)
    : TGameMenuScreen(a_Owner, ScreenClassOf<TfrmQuickPlay>())
{
    // One handler for each button, in button order: entry i must be the handler that passes i to
    // ChooseLevel.
    const vcl::TNotifyEvent clicks[LEVEL_COUNT] = {
        vcl::TNotifyEvent::Of<&TfrmQuickPlay::btnLevel1Click>(this),
        vcl::TNotifyEvent::Of<&TfrmQuickPlay::btnLevel2Click>(this),
        vcl::TNotifyEvent::Of<&TfrmQuickPlay::btnLevel3Click>(this),
        vcl::TNotifyEvent::Of<&TfrmQuickPlay::btnLevel4Click>(this),
        vcl::TNotifyEvent::Of<&TfrmQuickPlay::btnLevel5Click>(this)};
    for (int i = 0; i < LEVEL_COUNT; ++i)
    {
        const std::string name = "btnLevel" + std::to_string(i + 1);
        // Buttons are 120 wide with gaps of 24: index 0 spans 40 to 160 and index 4 spans 616 to
        // 736.
        const int left = 40 + 144 * i;
        btnLevel[static_cast<size_t>(i)] = MakeSkinRadioButton(
            this, name.c_str(), {left, 192, left + 120, 272}, LEVEL_DEFINITIONS[i], clicks[i]);
    }
    lblSelectLevel = MakeScreenLabel(this, "lblSelectLevel", 98, 90, 567, 111);
    lblSelectLevel->SetWordWrap(true);
    BtnNext->SetOnClick(vcl::TNotifyEvent::Of<&TfrmQuickPlay::BtnNextClick>(this));
    BtnPrevious->SetOnClick(vcl::TNotifyEvent::Of<&TfrmQuickPlay::BtnPreviousClick>(this));
    BtnQuit->SetOnClick(vcl::TNotifyEvent::Of<&TfrmQuickPlay::BtnQuitClick>(this));
    SetOnCreate(vcl::TNotifyEvent::Of<&TfrmQuickPlay::FormCreate>(this));
    SetOnDestroy(vcl::TNotifyEvent::Of<&TfrmQuickPlay::FormDestroy>(this));
    SetOnShow(vcl::TNotifyEvent::Of<&TfrmQuickPlay::FormShow>(this));
}

void TfrmQuickPlay::FormCreate(vcl::TObject* a_Sender)
{
    const TTraceScope trace(ClassName() + ".FormCreate");
    TGameMenuScreen::FormCreate(a_Sender);
}

void TfrmQuickPlay::FormDestroy(vcl::TObject* a_Sender)
{
    const TTraceScope trace(ClassName() + ".FormDestroy");
    TGameMenuScreen::FormDestroy(a_Sender);
}

void TfrmQuickPlay::FormShow(vcl::TObject* a_Sender)
{
    const TTraceScope trace(ClassName() + ".FormShow");
    TGameMenuScreen::FormShow(a_Sender);
    lblTitle->SetCaption(MenuString(TEXT_QUICK_PLAY));
    for (int i = 0; i < LEVEL_COUNT; ++i)
        btnLevel[static_cast<size_t>(i)]->SetCaption(MenuString(TEXT_FIRST_LEVEL + i));
    const TSaveGame& player = *Data->SaveGame();
    const std::string name = player.GetPlayerName();
    lblSelectLevel->SetCaption(
        name.empty() ? std::string() : FormatMenuString(TEXT_SELECT_LEVEL, {name, BtnNext->Caption()}));
    // The screen can be shown again after the player or the progress has changed, so nothing from
    // an earlier show may remain.
    for (TGDIRadioButton* button : btnLevel)
    {
        button->SetChecked(false);
        button->SetEnabled(false);
    }
    const int32_t chosen = player.FQuickPlay.FLevel;
    // Loading a save does not check this value's range, so one outside 0 to 4 leaves all buttons
    // unchecked instead of indexing past the array.
    if (chosen >= 0 && chosen < LEVEL_COUNT)
        btnLevel[static_cast<size_t>(chosen)]->SetChecked(true);
    for (int i = 0; i < LEVEL_COUNT; ++i)
        btnLevel[static_cast<size_t>(i)]->SetEnabled(
            QuickPlayLevelOpen(i, player.FAdventure.FLevel, Data->MenuIni()->FGloam));
}

void TfrmQuickPlay::ChooseLevel(int a_Index)
{
    // In another game mode a click neither changes the save game nor plays a voice.
    if (Data->GameMode() != GAME_MODE_QUICK_PLAY)
        return;
    // Stored at once in the save game in memory, so BtnNextClick has no choice left to collect.
    Data->SaveGame()->FQuickPlay.FLevel = a_Index;
    PlayNewVoice(LEVEL_VOICES[a_Index], false);
}

void TfrmQuickPlay::BtnNextClick(vcl::TObject* a_Sender)
{
    const TTraceScope trace(ClassName() + ".BtnNextClick");
    TGameMenuScreen::BtnNextClick(a_Sender);
    PlayNewVoice("KDMn5", true);
    GotoScreen(ScreenClassOf<TfrmDifficulty>());
}

void TfrmQuickPlay::BtnPreviousClick(vcl::TObject* a_Sender)
{
    const TTraceScope trace(ClassName() + ".BtnPreviousClick");
    TGameMenuScreen::BtnPreviousClick(a_Sender);
    PlayNewVoice("KDMn6", true);
}

void TfrmQuickPlay::BtnQuitClick(vcl::TObject*)
{
    ConfirmAndQuit(false);
}
