/*
 * Shows a summary of the chosen run and, on the next button, ends the menu so that the run can
 * start. The constructor builds the controls and binds the handlers, while the texts and pictures
 * are filled in by FormShow, since they depend on the game mode and the current player. Both are
 * read from the global Data, as is the save game that BtnNextClick changes. Apart from the quit
 * handler, the event handlers call their base version first and then add what this screen needs.
 */
#include "StartGameScreen.h"

#include "Data.h"
#include "DifficultyScreen.h"
#include "FormAgent.h"
#include "MenuStrings.h"
#include "ScreenControls.h"
#include "TraceScope.h"

#include <string>

namespace
{
constexpr int TEXT_LEVEL_TITLE = 29;
constexpr int TEXT_START_INFO = 31;
constexpr int TEXT_PLAYER_NAME = 10;
constexpr int TEXT_PLAYER_SCORE = 11;
constexpr int TEXT_START = 38;
constexpr int TEXT_DIFFICULTY = 39;
constexpr int TEXT_ADVENTURE = 44;
constexpr int TEXT_QUICK_PLAY = 45;
// First of three consecutive texts: difficulties 0 to 2 use 49 to 51. The next number, 52, is
// already the start button's caption, so a difficulty must be checked against DIFFICULTY_COUNT
// before it is added.
constexpr int TEXT_EASY = 49;
constexpr int TEXT_START_GAME = 52;
// First of LEVEL_COUNT consecutive texts: levels 0 to 4 use 53 to 57.
constexpr int TEXT_FIRST_LEVEL = 53;
constexpr int TEXT_CONTROL_TITLE = 62;
constexpr int LEVEL_COUNT = 5;
constexpr int DIFFICULTY_COUNT = 3;
// Help contexts of the agent on this screen.
constexpr int CONTEXT_QUICK_PLAY = 50;
constexpr int CONTEXT_ADVENTURE = 40;
// Indexed by control type minus CONTROL_KEYBOARD, so the order must follow the control type
// values.
constexpr const char* CONTROL_DEFINITIONS[] = {"gdfKeyboard", "gdfJoyStick", "gdfGamePad"};

vcl::TLabel* MakeCentred(vcl::TWinControl* a_Parent, const char* a_Name, int a_Left, int a_Top)
{
    vcl::TLabel* label = MakeScreenLabel(a_Parent, a_Name, a_Left, a_Top, 191, 31);
    label->SetAlignment(vcl::TAlignment::taCenter);
    return label;
}
} // namespace

TfrmStartGame::TfrmStartGame(vcl::TComponent* a_Owner)
    : TGameMenuScreen(a_Owner, ScreenClassOf<TfrmStartGame>())
{
    // This button and btnControl serve as pictures: they get no click handler, and the definitions
    // given here hold only until FormShow selects the ones that fit the player.
    AdvLevelBtn = MakeSkinButton(this, "AdvLevelBtn", {168, 192, 288, 272}, "gdfCurLevel1", {});
    btnControl = MakeSkinButton(this, "btnControl", {488, 192, 588, 242}, "gdfJoyStick", {});
    lblLevelTitle = MakeCentred(this, "lblLevelTitle", 178, 162);
    lblControlTitle = MakeCentred(this, "lblControlTitle", 490, 162);
    lblLevelName = MakeCentred(this, "lblLevelName", 170, 402);
    lblPlayerNameText = MakeScreenLabel(this, "lblPlayerNameText", 170, 442, 95, 31);
    lblPlayerInfo = MakeScreenLabel(this, "lblPlayerInfo", 274, 442, 191, 31);
    lblPlayerScoreText = MakeScreenLabel(this, "lblPlayerScoreText", 170, 466, 95, 31);
    lblScore = MakeScreenLabel(this, "lblScore", 274, 466, 191, 31);
    lblDifficultyText = MakeScreenLabel(this, "lblDifficultyText", 170, 490, 95, 31);
    lblDifficulty = MakeScreenLabel(this, "lblDifficulty", 274, 490, 191, 31);
    lblTextBlock = MakeScreenLabel(this, "lblTextBlock", 100, 100, 567, 53);
    lblTextBlock->SetWordWrap(true);
    // Binding the handlers to this class makes its own versions run; the base behaviour then
    // happens only where a handler calls it.
    btnHelp->SetOnClick(vcl::TNotifyEvent::Of<&TfrmStartGame::btnHelpClick>(this));
    BtnNext->SetOnClick(vcl::TNotifyEvent::Of<&TfrmStartGame::BtnNextClick>(this));
    BtnPrevious->SetOnClick(vcl::TNotifyEvent::Of<&TfrmStartGame::BtnPreviousClick>(this));
    BtnQuit->SetOnClick(vcl::TNotifyEvent::Of<&TfrmStartGame::BtnQuitClick>(this));
    SetOnCreate(vcl::TNotifyEvent::Of<&TfrmStartGame::FormCreate>(this));
    SetOnDestroy(vcl::TNotifyEvent::Of<&TfrmStartGame::FormDestroy>(this));
    SetOnShow(vcl::TNotifyEvent::Of<&TfrmStartGame::FormShow>(this));
}

void TfrmStartGame::FormCreate(vcl::TObject* a_Sender)
{
    const TTraceScope trace(ClassName() + ".FormCreate");
    TGameMenuScreen::FormCreate(a_Sender);
}

void TfrmStartGame::FormDestroy(vcl::TObject* a_Sender)
{
    const TTraceScope trace(ClassName() + ".FormDestroy");
    TGameMenuScreen::FormDestroy(a_Sender);
}

void TfrmStartGame::FormShow(vcl::TObject* a_Sender)
{
    const TTraceScope trace(ClassName() + ".FormShow");
    // The base goes first, so the captions set below are the ones that remain.
    TGameMenuScreen::FormShow(a_Sender);
    const uint8_t mode = Data->GameMode();
    const TSaveGame& player = *Data->SaveGame();
    lblTitle->SetCaption(MenuString(TEXT_START) + " - " +
                         MenuString(mode == GAME_MODE_QUICK_PLAY ? TEXT_QUICK_PLAY : TEXT_ADVENTURE));
    BtnNext->SetCaption(MenuString(TEXT_START_GAME));
    // Every mode other than quick play takes the adventure's level, just as the title above does.
    const int32_t level = mode == GAME_MODE_QUICK_PLAY ? player.FQuickPlay.FLevel : player.FAdventure.FLevel;
    // The level counts from 0 and the button definitions from 1: level 2 shows text 55 and
    // "gdfCurLevel3". A level outside 0 to 4 leaves the name and picture as they were, since
    // neither has an entry for it.
    if (level >= 0 && level < LEVEL_COUNT)
    {
        lblLevelName->SetCaption(MenuString(TEXT_FIRST_LEVEL + level));
        AdvLevelBtn->SetDefinition(Data->ButtonDef("gdfCurLevel" + std::to_string(level + 1)));
    }
    const int32_t control = player.FSettings.FControls.FControlType;
    // The range check keeps the index within the three definitions; with any other control type
    // the button keeps its present picture.
    if (control >= CONTROL_KEYBOARD && control <= CONTROL_KEYBOARD + 2)
        btnControl->SetDefinition(Data->ButtonDef(CONTROL_DEFINITIONS[control - CONTROL_KEYBOARD]));
    AdvLevelBtn->SetCaption("");
    btnControl->SetCaption("");
    lblLevelTitle->SetCaption(MenuString(TEXT_LEVEL_TITLE));
    lblControlTitle->SetCaption(MenuString(TEXT_CONTROL_TITLE));
    lblTextBlock->SetCaption(MenuString(TEXT_START_INFO));
    lblPlayerNameText->SetCaption(MenuString(TEXT_PLAYER_NAME));
    lblPlayerScoreText->SetCaption(MenuString(TEXT_PLAYER_SCORE));
    lblDifficultyText->SetCaption(MenuString(TEXT_DIFFICULTY));
    lblPlayerInfo->SetCaption(player.GetPlayerName());
    lblScore->SetCaption(std::to_string(player.GetTotalScore()));
    // There may be no state for the mode, and a stored difficulty may be too high. In both cases
    // the label keeps its caption instead of showing an unrelated text.
    if (const TKdGameState* state = GameModeState(mode);
        state != nullptr && state->FDifficulty < DIFFICULTY_COUNT)
        lblDifficulty->SetCaption(MenuString(TEXT_EASY + state->FDifficulty));
}

void TfrmStartGame::btnHelpClick(vcl::TObject* a_Sender)
{
    TGameMenuScreen::btnHelpClick(a_Sender);
    TfrmAgent* agent = GetAgent();
    // One context is taken off and one pushed, so the context for this mode takes the place of the
    // top one and the stack does not grow with each click on help.
    agent->PopContext(false);
    agent->PushContext(Data->GameMode() == GAME_MODE_QUICK_PLAY ? CONTEXT_QUICK_PLAY : CONTEXT_ADVENTURE,
                       false);
    Invalidate();
}

void TfrmStartGame::BtnNextClick(vcl::TObject* a_Sender)
{
    const TTraceScope trace(ClassName() + ".BtnNextClick");
    TGameMenuScreen::BtnNextClick(a_Sender);
    const char* voice = "KDMn43";
    if (Data->GameMode() == GAME_MODE_ADVENTURE)
    {
        // Set before Data->Exit(), so the save game already counts the adventure as begun when the
        // menu ends. Quick play leaves the flag alone, because it says nothing about the
        // adventure.
        Data->SaveGame()->FNewGame = false;
        voice = "KDMn32";
    }
    // Waits until the voice has ended; otherwise the exit below would come while it is still
    // speaking.
    PlayNewVoice(voice, true);
    Data->Exit();
}

void TfrmStartGame::BtnPreviousClick(vcl::TObject* a_Sender)
{
    const TTraceScope trace(ClassName() + ".BtnPreviousClick");
    TGameMenuScreen::BtnPreviousClick(a_Sender);
    PlayNewVoice("KDMn6", true);
}

// Does not call the base handler: whether to leave is settled by ConfirmAndQuit alone.
void TfrmStartGame::BtnQuitClick(vcl::TObject*)
{
    ConfirmAndQuit(false);
}
