/*
 * Lets the user choose between adventure, quick play and high scores and leads on to the matching
 * screen. The choice is held twice: the radio buttons decide the route when Next is clicked, and
 * the data module's game mode tells FormShow which button to check when the screen is shown again.
 * MainScreenShown uses a file-wide counter to load or create the player at the first showing only.
 * Dialogs run between Disable and Enable, and the greeting is rebuilt wherever the player may have
 * changed.
 */
#include "MainScreen.h"

#include "CoolBug.h"
#include "Data.h"
#include "DifficultyScreen.h"
#include "HighScore.h"
#include "MenuStrings.h"
#include "Options.h"
#include "PlayerDialog.h"
#include "QuickPlayScreen.h"
#include "ScreenControls.h"
#include "StartGameScreen.h"
#include "TraceScope.h"

#include "Finalize.h"

#include <memory>

namespace
{
// These numbers select the texts from the menu's string table, so they must stay in step with it.
constexpr int TEXT_GREETING = 9;
constexpr int TEXT_MAIN_TITLE = 37;
constexpr int TEXT_OPTIONS = 42;
constexpr int TEXT_PLAYERS = 43;
constexpr int TEXT_ADVENTURE = 44;
constexpr int TEXT_QUICK_PLAY = 45;
constexpr int TEXT_HIGH_SCORES = 46;
constexpr int TEXT_NEXT = 47;
// StartUp has no case for 3, so this mode is a choice within the menu and not a state to resume
// from.
constexpr uint8_t GAME_MODE_HIGH_SCORES = 3;

// Times the main screen was shown in this program run.
int MODULE_MainScreenShown = 0;

// MainScreenShown registers this for finalization; the next showing after that counts as the first
// again.
void ResetMainScreenShown()
{
    MODULE_MainScreenShown = 0;
}

} // namespace

TfrmMainScreen::TfrmMainScreen(vcl::TComponent* a_Owner)
    : TGameMenuScreen(a_Owner, ScreenClassOf<TfrmMainScreen>())
{
    lblTextBlock = MakeScreenLabel(this, "lblTextBlock", 100, 100, 567, 103);
    lblTextBlock->SetWordWrap(true);
    // A negative font height gives the character height without internal leading, here 23 pixels.
    lblTextBlock->Font().SetHeight(-23);
    btnPlayer = MakeSkinButton(this, "btnPlayer", {176, 536, 351, 603}, "gdfPlayerListBtn",
                               vcl::TNotifyEvent::Of<&TfrmMainScreen::btnPlayerClick>(this));
    btnOptions = MakeSkinButton(this, "btnOptions", {0, 536, 175, 603}, "gdfOptionBtn",
                                vcl::TNotifyEvent::Of<&TfrmMainScreen::btnOptionsClick>(this));
    // The tops of the three radio buttons, 224, 288 and 352, are 64 apart while each rectangle
    // spans 67, so neighbours overlap by a few pixels.
    BtnAvontuur = MakeSkinRadioButton(this, "BtnAvontuur", {304, 224, 479, 291}, "gdfRadioBtn",
                                      vcl::TNotifyEvent::Of<&TfrmMainScreen::BtnAvontuurClick>(this));
    BtnQuickPlay = MakeSkinRadioButton(this, "BtnQuickPlay", {304, 288, 479, 355}, "gdfRadioBtn",
                                       vcl::TNotifyEvent::Of<&TfrmMainScreen::BtnQuickPlayClick>(this));
    BtnHighScore = MakeSkinRadioButton(this, "BtnHighScore", {304, 352, 479, 419}, "gdfRadioBtn",
                                       vcl::TNotifyEvent::Of<&TfrmMainScreen::BtnHighScoreClick>(this));
    // The title label and the Next and Quit buttons come from the base class, so they are only
    // adapted here.
    lblTitle->Font().SetColor(vcl::clYellow);
    BtnNext->SetOnClick(vcl::TNotifyEvent::Of<&TfrmMainScreen::BtnNextClick>(this));
    BtnQuit->SetOnClick(vcl::TNotifyEvent::Of<&TfrmMainScreen::BtnQuitClick>(this));
    SetActiveControl(BtnNext->WrappedControl());
    SetOnCreate(vcl::TNotifyEvent::Of<&TfrmMainScreen::FormCreate>(this));
    SetOnDestroy(vcl::TNotifyEvent::Of<&TfrmMainScreen::FormDestroy>(this));
    SetOnShow(vcl::TNotifyEvent::Of<&TfrmMainScreen::FormShow>(this));
}

void TfrmMainScreen::FormCreate(vcl::TObject* a_Sender)
{
    const TTraceScope trace(ClassName() + ".FormCreate");
    TGameMenuScreen::FormCreate(a_Sender);
    // Assigned after the base handler, so that nothing the base does to this event can replace
    // MainScreenShown.
    OnShowScreen = vcl::TNotifyEvent::Of<&TfrmMainScreen::MainScreenShown>(this);
    SetIsRootForm();
}

void TfrmMainScreen::FormDestroy(vcl::TObject* a_Sender)
{
    const TTraceScope trace(ClassName() + ".FormDestroy");
    TGameMenuScreen::FormDestroy(a_Sender);
}

void TfrmMainScreen::FormShow(vcl::TObject* a_Sender)
{
    const TTraceScope trace(ClassName() + ".FormShow");
    TGameMenuScreen::FormShow(a_Sender);
    btnOptions->SetCaption(MenuString(TEXT_OPTIONS));
    btnPlayer->SetCaption(MenuString(TEXT_PLAYERS));
    BtnAvontuur->SetCaption(MenuString(TEXT_ADVENTURE));
    BtnQuickPlay->SetCaption(MenuString(TEXT_QUICK_PLAY));
    BtnHighScore->SetCaption(MenuString(TEXT_HIGH_SCORES));
    BtnPrevious->SetVisible(false);
    // Without a mode, as after a quit, adventure becomes the stored mode and not just the checked
    // button, so the two agree from the start.
    if (Data->GameMode() == GAME_MODE_NONE)
        Data->SetGameMode(GAME_MODE_ADVENTURE);
    // A second showing finds the earlier choice still checked, so all three are cleared before the
    // switch checks the current one.
    BtnAvontuur->SetChecked(false);
    BtnQuickPlay->SetChecked(false);
    BtnHighScore->SetChecked(false);
    switch (Data->GameMode())
    {
    case GAME_MODE_QUICK_PLAY:
        BtnQuickPlay->SetChecked(true);
        break;
    case GAME_MODE_ADVENTURE:
        BtnAvontuur->SetChecked(true);
        break;
    case GAME_MODE_HIGH_SCORES:
        BtnHighScore->SetChecked(true);
        break;
    default:
        break;
    }
    // A greeting without a name would have a gap in it, so the text is left blank here.
    if (Data->SaveGame()->GetPlayerName().empty())
        lblTextBlock->SetCaption("");
    else
        ShowGreeting();
    PlayNewVoice("KDMn9", false);
}

void TfrmMainScreen::MainScreenShown(vcl::TObject*)
{
    const TTraceScope trace(ClassName() + ".MainScreenShown");
    lblTitle->SetCaption(MenuString(TEXT_MAIN_TITLE));
    // The test sees the value before the increment: the first showing sees 0 and enters, the
    // second sees 1 and skips the block.
    if (MODULE_MainScreenShown++ == 0)
    {
        ActivateFinalizeProcedure(&ResetMainScreenShown);
        // A negative number means there is no player yet. 0 is an ordinary player number, and also
        // what TMenuIni reads when the key is absent.
        if (Data->MenuIni()->FCurrentPlayer < 0)
            AskForNewPlayer();
        else
            Data->LoadPlayer(Data->MenuIni()->FCurrentPlayer);
    }
    // The volume belongs to the player's save game, so it is set after the player has been loaded
    // or named.
    Data->SoundManager()->SetMusicVolume(Data->SaveGame()->FSettings.FMusicVolume);
    ShowGreeting();
}

// Reads the name from the save game on each call, so it has to run after a change of player, not
// before.
void TfrmMainScreen::ShowGreeting()
{
    lblTextBlock->SetCaption(
        FormatMenuString(TEXT_GREETING, {Data->SaveGame()->GetPlayerName(), MenuString(TEXT_NEXT)}));
}

// Shared by the three radio buttons. Storing the mode in the data module is what lets FormShow
// check the same button later.
void TfrmMainScreen::ChooseMode(uint8_t a_GameMode, const char* a_Voice)
{
    Data->SetGameMode(a_GameMode);
    PlayNewVoice(a_Voice, false);
}

void TfrmMainScreen::BtnAvontuurClick(vcl::TObject*)
{
    ChooseMode(GAME_MODE_ADVENTURE, "KDMn10");
}

void TfrmMainScreen::BtnQuickPlayClick(vcl::TObject*)
{
    ChooseMode(GAME_MODE_QUICK_PLAY, "KDMn11");
}

void TfrmMainScreen::BtnHighScoreClick(vcl::TObject*)
{
    ChooseMode(GAME_MODE_HIGH_SCORES, "KDMn12");
}

void TfrmMainScreen::BtnNextClick(vcl::TObject* a_Sender)
{
    const TTraceScope trace(ClassName() + ".BtnNextClick");
    TGameMenuScreen::BtnNextClick(a_Sender);
    PlayNewVoice("KDMn5", true);
    // The route follows the checked button, not the stored mode. The last branch serves high
    // scores and would also catch the case of no button being checked.
    if (BtnAvontuur->GetChecked())
    {
        // A new adventure goes through the choice of difficulty first; one already under way goes
        // to the start screen.
        if (Data->SaveGame()->FNewGame)
            GotoScreen(ScreenClassOf<TfrmDifficulty>());
        else
            GotoScreen(ScreenClassOf<TfrmStartGame>());
    }
    else if (BtnQuickPlay->GetChecked())
        GotoScreen(ScreenClassOf<TfrmQuickPlay>());
    else
        GotoScreen(ScreenClassOf<TfrmHighScore>());
}

void TfrmMainScreen::btnOptionsClick(vcl::TObject*)
{
    const TTraceScope trace(ClassName() + ".btnOptionsClick");
    PlayNewVoice("Mn_kdo24", true);
    // The screen stays disabled until ShowModal returns, so it takes no clicks behind the dialog.
    Disable();
    vcl::MakeOwnedComponent<TfrmOptions>(this)->ShowModal();
    Enable();
}

void TfrmMainScreen::btnPlayerClick(vcl::TObject*)
{
    const TTraceScope trace(ClassName() + ".btnPlayerClick");
    PlayNewVoice("KDMn13", true);
    Disable();
    {
        // The block lets go of the dialog before the screen is enabled and the greeting redrawn.
        auto dialog = vcl::MakeOwnedComponent<TfrmPlayer>(this);
        dialog->ShowModal();
    }
    Enable();
    ShowGreeting();
}

void TfrmMainScreen::BtnQuitClick(vcl::TObject*)
{
    ConfirmAndQuit(false);
}

// MainScreenShown calls this before it sets the volume and the greeting, so both already use the
// new player's data.
void TfrmMainScreen::AskForNewPlayer()
{
    const TTraceScope trace(ClassName() + ".AskForNewPlayer");
    Disable();
    AskPlayerName(this);
    Enable();
}
