/*
 * Takes the menu from its first activation to the main screen and puts the Windows shell back at
 * the end. The constructor wires the handlers; creation stores the two shell window handles and
 * sets the first-activation flag, which lets StartUp run once. StartUp picks by the stored state
 * between movies, loading a player and closing a completed adventure, then starts the music and
 * refreshes TfrmMainScreen. It reads Data throughout, so the data module must exist before this
 * form is shown; RunForms keeps that order.
 */
#include "MainForm.h"

#include "CoolBug.h"
#include "Data.h"
#include "IntroForm.h"
#include "MainScreen.h"
#include "MenuUtils.h"
#include "ResourceNames.h"
#include "TraceScope.h"

#include "Finalize.h"

#include "vcl/FileInfo.h"
#include "vcl/Forms.h"
#include "vcl/IniFiles.h"
#include "win32/Window.h"

TfrmMain* frmMain = nullptr;

namespace
{
// The file name after the last folder separator.
std::string FileNamePart(const std::string& a_Path)
{
    // Either slash or a drive colon ends the folder part: "D:\movies\intro.avi" and "D:intro.avi"
    // both give "intro.avi". A path ending in a separator gives an empty name.
    const size_t separator = a_Path.find_last_of("\\/:");
    return separator == std::string::npos ? a_Path : a_Path.substr(separator + 1);
}
} // namespace

TfrmMain::TfrmMain(vcl::TComponent* a_Owner) : vcl::TForm(a_Owner)
{
    SetColor(vcl::clBlack);
    SetOnCreate(vcl::TNotifyEvent::Of<&TfrmMain::FormCreate>(this));
    SetOnShow(vcl::TNotifyEvent::Of<&TfrmMain::FormShow>(this));
    SetOnActivate(vcl::TNotifyEvent::Of<&TfrmMain::FormActivate>(this));
    SetOnDestroy(vcl::TNotifyEvent::Of<&TfrmMain::FormDestroy>(this));
}

void TfrmMain::FormCreate(vcl::TObject*)
{
    const TTraceScope trace(ClassName() + ".FormCreate");
    m_FirstActivation = true;
    SetBounds(0, 0, vcl::Screen().Width(), vcl::Screen().Height());
    SetCaption(vcl::Application().Title());
    // Both handles are kept because FormDestroy needs them to show the same windows again.
    // FindWindowA returns null when there is no such window.
    m_Desktop = FindWindowA("Progman", nullptr);
    m_TaskBar = FindWindowA("Shell_TrayWnd", nullptr);
    ShowWindow(m_Desktop, SW_HIDE);
    ShowWindow(m_TaskBar, SW_HIDE);
}

void TfrmMain::FormShow(vcl::TObject*)
{
    const TTraceScope trace(ClassName() + ".FormShow");
    SetHeight(GetSystemMetrics(SM_CYSCREEN));
}

void TfrmMain::FormActivate(vcl::TObject*)
{
    const TTraceScope trace(ClassName() + ".FormActivate");
    const bool first = m_FirstActivation;
    // Cleared before StartUp runs, because movies and screens shown there can activate this form
    // again, and that must not start the sequence a second time.
    m_FirstActivation = false;
    if (!first)
        return;
    // Paints the black form now instead of waiting for the message loop, since StartUp may go
    // straight into a movie.
    UpdateWindow(Handle());
    StartUp();
}

void TfrmMain::FormDestroy(vcl::TObject*)
{
    {
        const TTraceScope trace(ClassName() + ".FormDestroy");
        ShowWindow(m_Desktop, SW_RESTORE);
        ShowWindow(m_TaskBar, SW_RESTORE);
    }
    // Stands outside the block above, so the handler's trace object is gone before the
    // finalization procedures run.
    TFinalizationList::Finalize();
}

void TfrmMain::StartUp()
{
    const TTraceScope trace(ClassName() + ".StartUp");
    const uint8_t previous = Data->MenuIni()->FPrevious;
    // Resume states 0, 1 and 2 have the same numbers as the game modes, so the value is passed on
    // unconverted.
    Data->SetGameMode(previous);
    switch (previous)
    {
    case PREVIOUS_NONE:
        // No player is loaded in this case; the main screen loads one, or asks for a name, at its
        // first showing.
        ShowLeader();
        ShowIntro();
        break;
    case PREVIOUS_QUICK_PLAY:
        Data->LoadPlayer(Data->MenuIni()->FCurrentPlayer);
        break;
    case PREVIOUS_ADVENTURE:
        Data->LoadPlayer(Data->MenuIni()->FCurrentPlayer);
        FinishAdventure();
        break;
    default:
        Debug().WriteMessage("illegal value of Previous : " + std::to_string(previous));
        return;
    }
    Data->SoundManager()->StartMusic(Data->SaveGame()->FSettings.FMusicVolume);
    GetSingletonForm<TfrmMainScreen>()->RefreshScreen();
}

void TfrmMain::ShowLeader()
{
    const TTraceScope trace(ClassName() + ".ShowLeader");
    ShowMovie(Data->MenuIni()->FLeaderAvi, "intro");
}

void TfrmMain::ShowIntro()
{
    const TTraceScope trace(ClassName() + ".ShowIntro");
    ShowMovie(Data->MenuIni()->FIntroAvi, "intro");
}

void TfrmMain::ShowOutro()
{
    const TTraceScope trace(ClassName() + ".ShowOutro");
    ShowMovie(Data->MenuIni()->FOutroAvi, "outro");
}

void TfrmMain::ShowMovie(const std::string& a_Setting, const char* a_Kind)
{
    const std::string path = AppPath() + FileNamePart(a_Setting);
    // An empty name would leave only the program folder as the path, so it is ruled out before the
    // file test.
    if (!FileNamePart(a_Setting).empty() && vcl::FileExists(path))
    {
        ShowIntroMovie(path);
        return;
    }
    Debug().WriteMessage(std::string(a_Kind) + " not found : " + path);
    Debug().WriteMessage("now searching drives c to z");
    // The first attempt dropped the setting's folders; this one keeps them, so "movies\intro.avi"
    // is now looked for in the "movies" subfolder.
    const std::string found = SearchMovie(a_Setting);
    if (!found.empty())
        ShowIntroMovie(found);
    else
        Debug().WriteMessage("final search: intro not found : " + found);
}

std::string TfrmMain::SearchMovie(const std::string& a_Setting)
{
    // Drive letters are refused: the setting is looked for below the program folder
    // only, which stands for the root of every drive.
    if (IsInsideProgramFolder(a_Setting) && vcl::FileExists(AppPath() + a_Setting))
        return AppPath() + a_Setting;
    // The letter after the last drive tried, as the search leaves it.
    Debug().WriteMessage(std::string("search on cd: intro not found - ") + static_cast<char>('z' + 1) +
                         ":\\" + a_Setting);
    return "";
}

void TfrmMain::FinishAdventure()
{
    const TTraceScope trace(ClassName() + ".FinishAdventure");
    TSaveGame* saveGame = Data->SaveGame();
    if (!saveGame->FAdventure.FCompleted)
        return;
    ShowOutro();
    TMenuIni* menuIni = Data->MenuIni();
    menuIni->FGloam = true;
    int position = 0;
    // Score and name must be read before ResetGame below. A score under the tenth makes
    // InsertHighScore read the table from the file again, and the save that follows then only
    // writes it back and sets GLOAM.
    menuIni->InsertHighScore({saveGame->GetTotalScore(), saveGame->GetPlayerName()}, position);
    {
        vcl::TIniFile file(AppPath() + MENU_INI_NAME);
        menuIni->SaveHighScores(file);
    }
    // The reset comes first so that both the slot file and the inis receive the fresh game.
    saveGame->ResetGame();
    saveGame->SaveToFile(AppPath() + SaveGameFileName(saveGame->FSlot));
    saveGame->WriteToInis(Data->GameMode(), Data->Static()->Keys());
}
