#pragma once
// One player's save game: name, adventure and quick-play progress, settings and key
// bindings, kept in the 191-byte file "SaveGame<slot>.KDR"; and the hand-over to the
// game program: the player file "Settings\Player<n>.ini" and the run description
// [Run] of "Settings\game.ini", and the results read back after an adventure.

#include "BaseData.h"
#include "GameSettings.h"

#include <cstdint>
#include <string>

class TScanCodeList;

// The progress of one kind of game.
class TKdGameState : public TDataObject
{
public:
    TKdGameState() { SetDefaults(); }
    void SetDefaults();
    void SaveToStream(vcl::TStream& a_Stream) const override;
    void LoadFromStream(vcl::TStream& a_Stream) override;

    uint8_t FDifficulty = 1;
    int32_t FLevel = 0;
    int32_t FUnused = 10; // kept in the stream only
    int32_t FMagicPotion = 0;
    int32_t FMirrorPart = 0;
    int32_t FTotalScore = 0;
    int32_t FLife = 3;
    int32_t FMaxHealth = 10;
    int32_t FSkill = 0;
    bool FCompleted = false;

protected:
    void DumpValues() override {}
};

class TSaveGame;

class TSaveGameHeader : public TDataObject
{
public:
    explicit TSaveGameHeader(TSaveGame* a_Owner) : m_Owner(a_Owner) {}
    // Without owner: ": Owner of header (Player) = nil".
    void SaveToStream(vcl::TStream& a_Stream) const override;
    void LoadFromStream(vcl::TStream& a_Stream) override;

    std::string FName;

protected:
    void DumpValues() override;

private:
    TSaveGame* m_Owner;
};

// Game modes of the run the menu ends towards.
constexpr uint8_t GAME_MODE_NONE = 0;
constexpr uint8_t GAME_MODE_QUICK_PLAY = 1;
constexpr uint8_t GAME_MODE_ADVENTURE = 2;

constexpr int SAVE_GAME_SIZE = 191;
constexpr size_t PLAYER_NAME_LENGTH = 18;

class TSaveGame : public TDataObject
{
public:
    TSaveGame();
    // A new player in a_Slot with the static default settings.
    TSaveGame(const std::string& a_Name, int32_t a_Slot, const TSettings& a_Defaults);

    // The name cut to 18 characters.
    std::string GetPlayerName() const { return FHeader.FName.substr(0, PLAYER_NAME_LENGTH); }
    void SetPlayerName(const std::string& a_Name);
    int32_t GetTotalScore() const { return FAdventure.FTotalScore; }
    int32_t GetCurrentLevel() const { return FAdventure.FLevel; }

    // Reads the save game and sets the running music to its volume: for the current player.
    void LoadFromFile(const std::string& a_Path);
    // Reads the save game and changes nothing else: for a look at another player.
    void ReadFromFile(const std::string& a_Path);
    void SaveToFile(const std::string& a_Path) const;
    void SaveToStream(vcl::TStream& a_Stream) const override;
    void LoadFromStream(vcl::TStream& a_Stream) override;
    // Not offered: "<class>.Assign: This method not implemented".
    void Assign(const TDataObject& a_Source) override;
    // Both game states to their defaults; the next adventure starts afresh.
    void ResetGame();

    // The player file and the run description for a run of a_GameMode; key names
    // from a_Keys. A missing "PlayerDef.ini", player file or "game.ini" is the
    // assertion "Unable to find <path>. Installation incomplete!".
    void WriteToInis(uint8_t a_GameMode, const TScanCodeList& a_Keys);
    // The results of an adventure from the player file, when it exists.
    void LoadFromInis();

    TSaveGameHeader FHeader{this};
    TKdGameState FAdventure;
    TKdGameState FQuickPlay;
    TSettings FSettings;
    int32_t FSlot = 0;
    bool FNewGame = true;

protected:
    void DumpValues() override;

private:
    std::string PlayerFileName() const;
    void WritePlayerFile(const std::string& a_Path, uint8_t a_GameMode, const TScanCodeList& a_Keys);
    void WriteRun(uint8_t a_GameMode);
    void ReadProgress(vcl::TIniFile& a_File);
};
