/*
 * Builds what the menu's screens share and tears it down again. DataCreate works in dependency
 * order: paths and settings, the current player, the managers for archive, sound and bitmaps, then
 * the pictures and button definitions loaded through them. During the run the player methods keep
 * three things in step, the save game, the current slot number and m_PlayerLoaded, and a save is
 * written only when they agree. At the end DataDestroy hands the results over through HandOver and
 * only then frees the objects it read from.
 */
#include "Data.h"

#include "CoolBug.h"
#include "MainForm.h"
#include "MenuUtils.h"
#include "ResourceNames.h"
#include "TraceScope.h"
#include "Utils.h"

#include "vcl/FileInfo.h"
#include "vcl/Forms.h"
#include "vcl/IniFiles.h"
#include "vcl/Streams.h"
#include "win32/File.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

TData* Data = nullptr;

namespace
{
// The position in this table is the index Image() takes, and the DATA_IMAGE_ constants name rows 0
// to 2, so rows can't be reordered freely. "06010000" stands at 4 and at 8: each row gets a
// picture object of its own.
constexpr const char* IMAGE_NAMES[DATA_IMAGE_COUNT] = {
    "zwart",    "MessBgnd", "EditBgnd", "oHeader",  "06010000", "06150000", "00120000",
    "0x120000", "06010000", "06020000", "06030000", "06160000", "06170000", "06180000",
};

// -1, the number of a start without a player, and 8 are both outside the range.
bool IsSlot(int a_Slot)
{
    return a_Slot >= 0 && a_Slot < PLAYER_SLOT_COUNT;
}

// Reads the slot's save game, with a_Current as the current player's (its music volume
// set), else only to look at it; one that names another slot is damaged (raises): it
// would be saved over that slot's player.
void LoadSlot(TSaveGame& a_SaveGame, const std::string& a_Path, int a_Slot, bool a_Current)
{
    if (a_Current)
        a_SaveGame.LoadFromFile(a_Path);
    else
        a_SaveGame.ReadFromFile(a_Path);
    // The check comes after the load, so a_SaveGame is already filled when this raises. Callers
    // therefore pass an object they can throw away. A file found for slot 2 whose FSlot is 5 ends
    // here.
    if (a_SaveGame.FSlot != a_Slot)
        throw vcl::EReadError("Stream read error");
}

// The setting when it is set and stays inside the program folder; else empty, traced
// when it was refused.
std::string InsideSetting(const char* a_Key, const std::string& a_Setting)
{
    // An unset value goes back without a trace line, because it only means that the default
    // applies.
    if (a_Setting.empty() || IsInsideProgramFolder(a_Setting))
        return a_Setting;
    Debug().WriteError(std::string(a_Key) + " outside the program folder: " + a_Setting);
    return "";
}

// a_Setting + "\" when set, else the program folder's a_Default.
std::string FolderSetting(const char* a_Key, const std::string& a_Setting, const std::string& a_Default)
{
    const std::string folder = InsideSetting(a_Key, a_Setting);
    // The separator is added only to the setting; a_Default must bring its own, as the bitmap and
    // sound managers' folders are joined directly to file names.
    return folder.empty() ? a_Default : folder + "\\";
}
} // namespace

void TryQuitHandOver()
{
    try
    {
        // The free function AppPath() is used, so this works without a data module or any loaded
        // settings.
        vcl::TIniFile file(AppPath() + MENU_INI_NAME);
        file.WriteInteger("GENERAL", "PREVSTATE", PREVIOUS_NONE);
        file.WriteInteger("GENERAL", "EXITCODE", EXIT_CODE_QUIT);
    }
    catch (const std::exception& a_Error)
    {
        Debug().WriteError(std::string("quit hand-over failed: ") + a_Error.what());
    }
}

TData::TData(vcl::TComponent* a_Owner, HWND a_MainWindow)
    : vcl::TDataModule(a_Owner), m_MainWindow(a_MainWindow)
{
    // The constructor only registers the handlers. The real work waits for the creation event, by
    // which time the global Data can already point here.
    SetOnCreate(vcl::TNotifyEvent::Of<&TData::DataCreate>(this));
    SetOnDestroy(vcl::TNotifyEvent::Of<&TData::DataDestroy>(this));
}

TData::TData(vcl::TComponent* a_Owner) : TData(a_Owner, frmMain != nullptr ? frmMain->Handle() : nullptr)
{
}

// A destructor is noexcept unless declared otherwise, and an exception leaving it would then end
// the process in std::terminate. This one may let an error through.
TData::~TData() noexcept(false) = default;

void TData::DataCreate(vcl::TObject*)
{
    const TTraceScope trace(ClassName() + ".DataCreate");
    Debug().WriteDateTime();
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    // The qualifier matters: a plain AppPath() would find the member, which returns m_AppPath
    // while it is still empty.
    m_AppPath = ::AppPath();
    ReadDebugSetting();
    // The settings the menu writes at its end; a missing one is no error here.
    for (const char* file : {MENU_INI_NAME, "game.ini", "Settings\\Game.ini"})
        ClearReadOnly(m_AppPath + file);
    FindHelpFile();
    // Each is kept only once it loaded, so the hand-over never writes half-read settings.
    auto statics = std::make_unique<TStatic>();
    statics->LoadFromIniFile(m_AppPath + "Settings\\static.ini");
    m_Static = std::move(statics);
    // A set m_MenuIni is also what DataDestroy tests to choose between the full hand-over and the
    // plain quit one.
    auto menuIni = std::make_unique<TMenuIni>();
    menuIni->LoadFromFile(m_AppPath + MENU_INI_NAME);
    m_MenuIni = std::move(menuIni);
    Debug().WriteList("MenuIni at startup:", m_MenuIni->Dump());
    // Slot -1 is a start without a current player: the main screen asks for one.
    if (!m_MenuIni->FFirstTime && m_MenuIni->FCurrentPlayer >= 0)
        LoadPlayer(m_MenuIni->FCurrentPlayer);

    // The setting is a base name without extension and counts only when its data file exists.
    // Otherwise "MenuRcs" in the program folder is taken, without that test.
    std::string resourceBase = InsideSetting("RESOURCE", m_MenuIni->FResource);
    if (resourceBase.empty() || !vcl::FileExists(resourceBase + TResourceManager::DATA_EXTENSION))
        resourceBase = m_AppPath + "MenuRcs";
    // Made before the sound and bitmap managers, which are both given a plain pointer to it.
    m_ResourceManager = std::make_unique<TResourceManager>(resourceBase);
    m_SoundManager = std::make_unique<TSoundManager>(
        m_ResourceManager.get(), m_MainWindow,
        FolderSetting("SOUNDDIR", m_MenuIni->FSoundDir, m_AppPath + "Sound\\"));
    m_BitmapManager = std::make_unique<TBitmapManager>(
        m_ResourceManager.get(), FolderSetting("BITMAPDIR", m_MenuIni->FBitmapDir, m_AppPath + "MenuGfx\\"));
    // Without a current player an empty save game stands in, so SaveGame() isn't null after
    // creation. m_PlayerLoaded stays false, which keeps it from being written to a slot.
    if (!m_SaveGame)
        m_SaveGame = std::make_unique<TSaveGame>();
    for (auto& image : m_Images)
        image = std::make_unique<TTarga>();
    m_SoundManager->SetMusicFolder(InsideSetting("MUSICDIR", m_MenuIni->FMusicDir));
    m_SoundManager->LoadMusic();
    // The result is ignored: a picture that isn't found leaves its fresh TTarga in place, so
    // Image() can still return a reference.
    for (int i = 0; i < DATA_IMAGE_COUNT; ++i)
        m_BitmapManager->GetTargaFromFile(IMAGE_NAMES[i], m_Images[static_cast<size_t>(i)].get());
    m_ButtonDefs = CreateButtonDefinitions(this);
    ReadDefGraphics(*m_BitmapManager, m_ButtonDefs);
    // Set last, so it stays false when any step above raised.
    m_Created = true;
}

void TData::DataDestroy(vcl::TObject*)
{
    Debug().InProc(ClassName() + ".DataDestroy", 0);
    // A failing step goes to the application's exception handler, which ends the
    // process: the steps after it do not run.
    if (m_MenuIni)
        HandOver();
    else
        TryQuitHandOver();
    // Must follow the hand-over, which still reads the save game, the static keys and the menu
    // settings.
    FreeAll();
    Debug().WriteDateTime();
    Debug().ExitProc();
}

// Settles the game mode first, because the later steps use it. Mode 2 chosen but the program
// closed without Exit() becomes 0, so no run description is written; after Exit() with the current
// player held, WriteToInis runs for mode 2. The player is saved in either case, and the menu
// settings follow with the settled mode.
void TData::HandOver()
{
    // Without a loaded player there is nothing to hand to the game.
    if (!m_ExitRequested || !(m_Static && HoldsCurrentPlayer()))
        m_GameMode = 0;
    else if (m_GameMode != 0)
        m_SaveGame->WriteToInis(m_GameMode, m_Static->Keys());
    if (m_SaveGame)
        SavePlayer();
    m_MenuIni->SetGameMode(m_GameMode);
    m_MenuIni->SaveToFile(m_AppPath + MENU_INI_NAME);
    Debug().WriteList("MenuIni after saving:", m_MenuIni->Dump());
}

void TData::FreeAll()
{
    // The users of the resource manager go before it. The button definitions aren't freed here:
    // they are components owned by this module, and m_ButtonDefs only points to them.
    m_SoundManager.reset();
    m_BitmapManager.reset();
    m_ResourceManager.reset();
    m_SaveGame.reset();
    m_MenuIni.reset();
    m_Static.reset();
    for (auto& image : m_Images)
        image.reset();
}

void TData::ReadDebugSetting()
{
    vcl::TIniFile file(m_AppPath + "debug.ini");
    // The default is false, so without a "debug.ini" tracing is switched off.
    if (!file.ReadBool("GENERAL", "debug", false))
        Debug().Deactivate();
}

void TData::FindHelpFile()
{
    // The part after ">" names the help window for the help call only. m_HelpFile keeps the plain
    // path, and empty means there is no help file.
    m_HelpFile = m_AppPath + "Menu.hlp";
    if (vcl::FileExists(m_HelpFile))
        vcl::Application().SetHelpFile(m_HelpFile + ">first");
    else
        m_HelpFile.clear();
}

std::string TData::SlotSaveGame(int a_Slot) const
{
    return m_AppPath + SaveGameFileName(a_Slot);
}

std::string TData::SlotPlayerFile(int a_Slot) const
{
    char name[32];
    // File names count from 1: slot 0 has "Player1.ini" and slot 7 "Player8.ini".
    std::snprintf(name, sizeof name, "Player%d.ini", a_Slot + 1);
    return m_AppPath + "Settings\\" + name;
}

void TData::GetPlayerName(int a_Slot, std::string& a_Name, int& a_TotalScore, int& a_Level) const
{
    const TTraceScope trace(ClassName() + ".GetPlayerName");
    // Cleared first, so a bad slot, a missing file and a failed load all give the same empty
    // answer.
    a_Name.clear();
    a_TotalScore = 0;
    a_Level = 0;
    if (!IsSlot(a_Slot) || !vcl::FileExists(SlotSaveGame(a_Slot)))
        return;
    try
    {
        TSaveGame saveGame;
        LoadSlot(saveGame, SlotSaveGame(a_Slot), a_Slot, false);
        a_Name = saveGame.GetPlayerName();
        a_TotalScore = saveGame.GetTotalScore();
        a_Level = saveGame.GetCurrentLevel();
    }
    catch (const std::exception&)
    {
        // an unreadable save game names no player
    }
    if (m_SaveGame)
        Debug().WriteList("player", m_SaveGame->Dump());
}

int TData::GetPlayerCount() const
{
    const TTraceScope trace(ClassName() + ".GetPlayerCount");
    int count = 0;
    // Counts files without opening them: a damaged save game still occupies its slot here, though
    // GetPlayerName returns no name for it.
    for (int slot = 0; slot < PLAYER_SLOT_COUNT; ++slot)
        count += vcl::FileExists(SlotSaveGame(slot)) ? 1 : 0;
    return count;
}

void TData::LoadPlayer(int a_Slot)
{
    const TTraceScope trace(ClassName() + ".LoadPlayer");
    const std::string path = IsSlot(a_Slot) ? SlotSaveGame(a_Slot) : m_AppPath + SaveGameFileName(a_Slot);
    if (!IsSlot(a_Slot) || !vcl::FileExists(path))
        throw vcl::Exception("Unable to load: " + path);
    // Everything that can fail on the file works on this separate object. The members change only
    // after the try block, which is how a failed load leaves the current player as it was. The
    // former player isn't saved here.
    auto loaded = std::make_unique<TSaveGame>();
    try
    {
        LoadSlot(*loaded, path, a_Slot, true);
        if (m_GameMode == GAME_MODE_ADVENTURE)
        {
            // m_GameMode starts at 0, so this needs an earlier SetGameMode(2). What is taken from
            // the inis goes into the slot's file before the object becomes current.
            loaded->LoadFromInis();
            loaded->SaveToFile(path);
        }
    }
    catch (const std::exception&)
    {
        // Read errors, the slot mismatch from LoadSlot and a failed save all end in this one
        // message.
        throw vcl::Exception("Unable to load: " + path);
    }
    m_SaveGame = std::move(loaded);
    Debug().WriteList("player", m_SaveGame->Dump());
    m_MenuIni->FCurrentPlayer = a_Slot;
    m_PlayerLoaded = true;
}

void TData::SavePlayer()
{
    const TTraceScope trace(ClassName() + ".SavePlayer");
    VCL_ASSERT(m_SaveGame != nullptr, " Player = nil: SavePlayer");
    if (HoldsCurrentPlayer())
        m_SaveGame->SaveToFile(SlotSaveGame(m_MenuIni->FCurrentPlayer));
}

bool TData::HoldsCurrentPlayer() const
{
    // The player list moves the current slot itself: a save game of another slot is
    // never written over this one's.
    return m_PlayerLoaded && m_SaveGame && IsSlot(m_MenuIni->FCurrentPlayer) &&
           m_SaveGame->FSlot == m_MenuIni->FCurrentPlayer;
}

void TData::CreateNewPlayer(const std::string& a_Name)
{
    const TTraceScope trace(ClassName() + ".CreateNewPlayer");
    // Takes the first gap: with slots 0, 1 and 3 in use the new player gets 2. With all eight in
    // use the loop stops at 8.
    int slot = 0;
    while (slot < PLAYER_SLOT_COUNT && vcl::FileExists(SlotSaveGame(slot)))
        ++slot;
    if (slot == PLAYER_SLOT_COUNT)
        return;
    // The file is written before the object becomes current, so a failed write leaves the former
    // player in place. That player isn't saved here; a caller that wants its latest changes kept
    // calls SavePlayer first.
    auto created = std::make_unique<TSaveGame>(a_Name, slot, m_Static->Settings());
    created->SaveToFile(SlotSaveGame(slot));
    m_SaveGame = std::move(created);
    Debug().WriteList("new player:", m_SaveGame->Dump());
    m_MenuIni->FCurrentPlayer = slot;
    m_PlayerLoaded = true;
}

void TData::DeletePlayer(int a_Slot)
{
    const TTraceScope trace(ClassName() + ".DeletePlayer");
    if (!IsSlot(a_Slot))
        return;
    // The save game object and the slot number stay as they are. Without clearing the flag, the
    // SavePlayer of the hand-over would write the deleted player back to its slot.
    if (a_Slot == m_MenuIni->FCurrentPlayer)
        m_PlayerLoaded = false;
    DeleteSlotFile(SlotSaveGame(a_Slot));
    DeleteSlotFile(SlotPlayerFile(a_Slot));
}

void TData::DeleteSlotFile(const std::string& a_Path)
{
    // A file that is already missing counts as deleted; DeleteFileA returns zero on failure.
    if (vcl::FileExists(a_Path) && !DeleteFileA(a_Path.c_str()))
    {
        Debug().WriteMessage("failed to delete " + a_Path);
        throw vcl::Exception("failed to delete " + a_Path);
    }
}

void TData::Exit()
{
    Debug().InProc(ClassName() + ".Exit", TRACE_RESET_DEPTH | TRACE_ONE_LINE);
    // Must be set for the hand-over to keep the game mode. Terminate only asks the message loop to
    // end, so the hand-over happens later, at destruction.
    m_ExitRequested = true;
    vcl::Application().Terminate();
}

int TData::GetSoundVolume() const
{
    // The static default serves only while there is no save game, which can be the case during
    // creation.
    return m_SaveGame ? m_SaveGame->FSettings.FSoundVolume : m_Static->Settings().FSoundVolume;
}

void TData::PlayVoice(const std::string& a_Name)
{
    const TTraceScope trace(ClassName() + ".PlayVoice");
    m_SoundManager->PlayWaveFromFile(a_Name, GetSoundVolume(), true);
}

DWORD TData::WaitForVoice()
{
    const TTraceScope trace(ClassName() + ".WaitForVoice");
    return m_SoundManager->WaitForCurrentSound();
}

TGDIButtonDefinition* TData::ButtonDef(const std::string& a_Name) const
{
    // Gives null both for an unknown name and for a component of another type.
    return dynamic_cast<TGDIButtonDefinition*>(FindComponent(a_Name));
}
