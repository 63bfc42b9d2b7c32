#pragma once
// The menu's own settings in "settings\menu.ini": the state to resume, the movies,
// folders, the completed-game flag and the high-score table.

#include "IniStuff.h"

#include <array>
#include <cstdint>
#include <string>

struct THighScore
{
    int32_t Score = 0;
    std::string Name;
};

// Resume states of [GENERAL] PREVSTATE.
constexpr uint8_t PREVIOUS_NONE = 0;
constexpr uint8_t PREVIOUS_QUICK_PLAY = 1;
constexpr uint8_t PREVIOUS_ADVENTURE = 2;

// [GENERAL] EXITCODE for the launcher.
constexpr int32_t EXIT_CODE_RUN_GAME = 40;
constexpr int32_t EXIT_CODE_QUIT = 255;

constexpr int HIGH_SCORE_ENTRIES = 11;
constexpr int HIGH_SCORES_SHOWN = 10;

class TMenuIni : public TIniObject
{
public:
    // Entries 0 to 9 hold the table; entry 10 is never changed by an insertion.
    const THighScore& GetHighScore(int a_Index) const
    {
        return m_HighScores.at(static_cast<size_t>(a_Index));
    }
    void SetHighScore(int a_Index, const THighScore& a_Entry)
    {
        m_HighScores.at(static_cast<size_t>(a_Index)) = a_Entry;
    }
    // Puts a_Entry above every lower or equal score of the first ten; false, and the
    // table read again from the file, when it is below the tenth.
    bool InsertHighScore(const THighScore& a_Entry, int& a_Position);
    int32_t LastHighScorePos() const { return m_LastHighScorePos; }
    // The table of the program folder's "settings\menu.ini", read without checks.
    void ReloadHighScores();
    // Writes the table into a_File, then [GENERAL] GLOAM = 1.
    void SaveHighScores(vcl::TIniFile& a_File);

    // What DoSaveToFile writes as PREVSTATE and from which it makes EXITCODE: the data
    // module's game mode (0 none, 1 quick play, 2 adventure).
    void SetGameMode(uint8_t a_GameMode) { m_GameMode = a_GameMode; }

    bool FFirstTime = false;
    uint8_t FPrevious = PREVIOUS_NONE;
    std::string FTimeFormat;
    std::string FIntroAvi;
    std::string FOutroAvi;
    std::string FLeaderAvi;
    std::string FResource;
    std::string FSoundDir;
    std::string FBitmapDir;
    std::string FMusicDir;
    int32_t FCurrentPlayer = 0;
    bool FGloam = false;

protected:
    void DoLoadFromFile(TSafeIniFile& a_File) override;
    void DoSaveToFile(TSafeIniFile& a_File) override;
    void DumpValues() override;

private:
    void ReadHighScores(vcl::TIniFile& a_File, bool a_Insert);

    std::array<THighScore, HIGH_SCORE_ENTRIES> m_HighScores{};
    int32_t m_LastHighScorePos = -1;
    uint8_t m_GameMode = 0;
};
