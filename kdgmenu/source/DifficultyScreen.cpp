/*
 * Lets the player pick one of three levels and stores the choice in the state of the current game
 * mode. The constructor builds the controls and binds the events; each show refreshes the texts
 * and checks the button of the stored level, and a click writes the new level and speaks it. The
 * level is one number from 0 to 2 that serves as button index, text offset and voice index, so
 * these three orders must agree.
 */
#include "DifficultyScreen.h"

#include "Data.h"
#include "MenuStrings.h"
#include "ScreenControls.h"
#include "StartGameScreen.h"
#include "TraceScope.h"

namespace
{
constexpr int TEXT_CHOOSE_DIFFICULTY = 12;
constexpr int TEXT_DIFFICULTY = 39;
constexpr int TEXT_NEXT = 47;
// The first of three consecutive texts: FormShow adds the button index, so 49, 50 and 51 caption
// the buttons.
constexpr int TEXT_EASY = 49;
constexpr const char* DIFFICULTY_VOICES[TfrmDifficulty::DIFFICULTY_COUNT] = {"Mn_Kdo02", "Mn_Kdo03",
                                                                             "Mn_Kdo04"};
} // namespace

TKdGameState* GameModeState(uint8_t a_GameMode)
{
    // The result points into the save game that Data holds, so a change made through it changes
    // the save game itself.
    if (a_GameMode == GAME_MODE_QUICK_PLAY)
        return &Data->SaveGame()->FQuickPlay;
    if (a_GameMode == GAME_MODE_ADVENTURE)
        return &Data->SaveGame()->FAdventure;
    return nullptr;
}

TfrmDifficulty::TfrmDifficulty(vcl::TComponent* a_Owner)
    : TGameMenuScreen(a_Owner, ScreenClassOf<TfrmDifficulty>())
{
    lblDifficulty = MakeScreenLabel(this, "lblDifficulty", 98, 98, 591, 79);
    lblDifficulty->SetWordWrap(true);
    btnEasyD = MakeSkinRadioButton(this, "btnEasyD", {96, 176, 196, 226}, "gdfEasy",
                                   vcl::TNotifyEvent::Of<&TfrmDifficulty::btnEasyDClick>(this));
    BtnNormalD = MakeSkinRadioButton(this, "BtnNormalD", {328, 176, 428, 226}, "gdfNormal",
                                     vcl::TNotifyEvent::Of<&TfrmDifficulty::BtnNormalDClick>(this));
    BtnHardD = MakeSkinRadioButton(this, "BtnHardD", {560, 176, 660, 226}, "gdfHard",
                                   vcl::TNotifyEvent::Of<&TfrmDifficulty::BtnHardDClick>(this));
    // These three buttons are inherited, so they must exist once the base constructor has run;
    // only their clicks are bound here.
    BtnNext->SetOnClick(vcl::TNotifyEvent::Of<&TfrmDifficulty::BtnNextClick>(this));
    BtnPrevious->SetOnClick(vcl::TNotifyEvent::Of<&TfrmDifficulty::BtnPreviousClick>(this));
    BtnQuit->SetOnClick(vcl::TNotifyEvent::Of<&TfrmDifficulty::BtnQuitClick>(this));
    SetOnCreate(vcl::TNotifyEvent::Of<&TfrmDifficulty::FormCreate>(this));
    SetOnDestroy(vcl::TNotifyEvent::Of<&TfrmDifficulty::FormDestroy>(this));
    SetOnShow(vcl::TNotifyEvent::Of<&TfrmDifficulty::FormShow>(this));
}

void TfrmDifficulty::FormCreate(vcl::TObject* a_Sender)
{
    const TTraceScope trace(ClassName() + ".FormCreate");
    TGameMenuScreen::FormCreate(a_Sender);
}

void TfrmDifficulty::FormDestroy(vcl::TObject* a_Sender)
{
    const TTraceScope trace(ClassName() + ".FormDestroy");
    TGameMenuScreen::FormDestroy(a_Sender);
}

void TfrmDifficulty::FormShow(vcl::TObject* a_Sender)
{
    const TTraceScope trace(ClassName() + ".FormShow");
    TGameMenuScreen::FormShow(a_Sender);
    lblTitle->SetCaption(MenuString(TEXT_DIFFICULTY));
    lblDifficulty->SetCaption(
        FormatMenuString(TEXT_CHOOSE_DIFFICULTY, {Data->SaveGame()->GetPlayerName(), MenuString(TEXT_NEXT)}));
    const auto buttons = Buttons();
    for (size_t i = 0; i < buttons.size(); ++i)
    {
        buttons[i]->SetCaption(MenuString(TEXT_EASY + static_cast<int>(i)));
        buttons[i]->SetChecked(false);
    }
    // All buttons were unchecked above, so a mode without a state, or a stored level of 3 or more,
    // leaves none checked.
    if (const TKdGameState* state = GameModeState(Data->GameMode());
        state != nullptr && state->FDifficulty < DIFFICULTY_COUNT)
        buttons[state->FDifficulty]->SetChecked(true);
    PlayNewVoice("KDMn30", false);
}

void TfrmDifficulty::ChooseDifficulty(uint8_t a_Difficulty)
{
    // In a mode without a state nothing is stored, yet the voice is still played. a_Difficulty
    // must be 0 to 2, because it indexes the voices without a check.
    if (TKdGameState* state = GameModeState(Data->GameMode()))
        state->FDifficulty = a_Difficulty;
    PlayNewVoice(DIFFICULTY_VOICES[a_Difficulty], false);
}

void TfrmDifficulty::BtnNextClick(vcl::TObject* a_Sender)
{
    const TTraceScope trace(ClassName() + ".BtnNextClick");
    TGameMenuScreen::BtnNextClick(a_Sender);
    PlayNewVoice("KDMn5", true);
    GotoScreen(ScreenClassOf<TfrmStartGame>());
}

void TfrmDifficulty::BtnPreviousClick(vcl::TObject* a_Sender)
{
    const TTraceScope trace(ClassName() + ".BtnPreviousClick");
    TGameMenuScreen::BtnPreviousClick(a_Sender);
    PlayNewVoice("KDMn6", true);
}

void TfrmDifficulty::BtnQuitClick(vcl::TObject*)
{
    ConfirmAndQuit(true);
}
