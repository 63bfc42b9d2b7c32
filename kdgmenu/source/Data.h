#pragma once
// The menu's one data module: the program folder, settings and static defaults, the
// resource, bitmap and sound managers, the current player's save game, the fourteen
// shared pictures and the shared button definitions. It owns all of them; the
// definitions as its components. Its destruction writes what the launcher and the
// game program read next ("settings\menu.ini", the player file, the run description).

#include "DataBitmap.h"
#include "DataButtonDefs.h"
#include "DataSound.h"
#include "MenuIni.h"
#include "SaveGame.h"
#include "Static.h"

#include "vcl/DataModule.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

constexpr int DATA_IMAGE_COUNT = 14;
// The black overlay of every screen.
constexpr int DATA_IMAGE_BLACK = 0;
// The backgrounds of the request and name dialogs, and of the larger dialogs.
constexpr int DATA_IMAGE_MESSAGE = 1;
constexpr int DATA_IMAGE_EDIT = 2;
constexpr int PLAYER_SLOT_COUNT = 8;

class TData : public vcl::TDataModule
{
public:
    // a_MainWindow is the main form's window, which the sound manager plays on.
    TData(vcl::TComponent* a_Owner, HWND a_MainWindow);
    // On the program's main form.
    explicit TData(vcl::TComponent* a_Owner);
    ~TData() noexcept(false) override;

    // The creation and destruction handlers.
    void DataCreate(vcl::TObject* a_Sender);
    void DataDestroy(vcl::TObject* a_Sender);

    // Name, score and level of the slot's save game; empty and 0 when it has none or
    // cannot be read.
    void GetPlayerName(int a_Slot, std::string& a_Name, int& a_TotalScore, int& a_Level) const;
    // Slots 0 to 7 whose save game exists.
    int GetPlayerCount() const;
    // The slot's save game becomes the current player; "Unable to load: <path>" when
    // it is missing or unreadable, the current player then unchanged.
    void LoadPlayer(int a_Slot);
    // Writes the save game to the current slot; nothing unless it holds that slot's player.
    void SavePlayer();
    // A new player in the lowest free slot, which becomes current; nothing when all
    // eight are taken.
    void CreateNewPlayer(const std::string& a_Name);
    // Deletes the slot's save game and player file; "failed to delete <path>".
    void DeletePlayer(int a_Slot);
    // Ends the program through the message loop with the hand-over of GameMode.
    void Exit();

    int GetSoundVolume() const;
    void PlayVoice(const std::string& a_Name);
    DWORD WaitForVoice();

    // The picture of the table's row a_Index (0 to 13).
    TTarga& Image(int a_Index) const { return *m_Images.at(static_cast<size_t>(a_Index)); }
    // The shared button definition of that name; null when there is none.
    TGDIButtonDefinition* ButtonDef(const std::string& a_Name) const;

    const std::string& AppPath() const { return m_AppPath; }
    const std::string& HelpFile() const { return m_HelpFile; }
    // 0 quit, 1 quick play, 2 adventure, 3 high scores.
    uint8_t GameMode() const { return m_GameMode; }
    void SetGameMode(uint8_t a_Value) { m_GameMode = a_Value; }
    bool ExitRequested() const { return m_ExitRequested; }
    // DataCreate ran to its end.
    bool Created() const { return m_Created; }

    TResourceManager* ResourceManager() const { return m_ResourceManager.get(); }
    TSoundManager* SoundManager() const { return m_SoundManager.get(); }
    TBitmapManager* BitmapManager() const { return m_BitmapManager.get(); }
    TSaveGame* SaveGame() const { return m_SaveGame.get(); }
    TMenuIni* MenuIni() const { return m_MenuIni.get(); }
    TStatic* Static() const { return m_Static.get(); }

private:
    void ReadDebugSetting();
    void FindHelpFile();
    std::string SlotSaveGame(int a_Slot) const;
    std::string SlotPlayerFile(int a_Slot) const;
    void DeleteSlotFile(const std::string& a_Path);
    // The save game is the current slot's player, loaded or created in this run and
    // not deleted since.
    bool HoldsCurrentPlayer() const;
    void HandOver();
    void FreeAll();

    HWND m_MainWindow;
    std::string m_AppPath;
    std::string m_HelpFile;
    uint8_t m_GameMode = 0;
    bool m_ExitRequested = false;
    bool m_Created = false;
    bool m_PlayerLoaded = false; // the save game's slot was loaded or made, not deleted since
    std::unique_ptr<TResourceManager> m_ResourceManager;
    std::unique_ptr<TSoundManager> m_SoundManager;
    std::unique_ptr<TBitmapManager> m_BitmapManager;
    std::unique_ptr<TSaveGame> m_SaveGame;
    std::unique_ptr<TMenuIni> m_MenuIni;
    std::unique_ptr<TStatic> m_Static;
    std::array<std::unique_ptr<TTarga>, DATA_IMAGE_COUNT> m_Images;
    std::vector<TButtonDefEntry> m_ButtonDefs;
};

// The program's one data module; set before its creation handler runs.
extern TData* Data;
// The launcher's quit state in "settings\menu.ini", for a run whose settings never
// loaded or whose data module never came, so that the launcher runs no game on an old
// hand-over; a file that cannot be written is only traced.
void TryQuitHandOver();
