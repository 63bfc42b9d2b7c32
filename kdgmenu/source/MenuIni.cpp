/*
 * Loads and saves the menu's settings and keeps ten high scores in descending order, plus an
 * eleventh entry that is only read and written along. The resume state comes in as FPrevious and
 * goes out as m_GameMode. Saving the settings leaves the scores alone; they are written by
 * SaveHighScores. ReadHighScores serves both the load, by insertion, and ReloadHighScores, by
 * plain copy.
 */
#include "MenuIni.h"

#include "CoolBug.h"
#include "MenuUtils.h"

#include "crt/Compare.h"
#include "vcl/CommandLine.h"
#include "vcl/IniFileBatch.h"

#include <utility>

namespace
{
constexpr const char* GENERAL = "GENERAL";
constexpr const char* HIGHSCORES = "HIGHSCORES";
} // namespace

void TMenuIni::DoLoadFromFile(TSafeIniFile& a_File)
{
    Debug().InProc(ClassName() + ".DoLoadFromFile", 0);
    FCurrentPlayer = a_File.ReadInteger(GENERAL, "CURRENTPLAYER", 0);
    // The cast keeps the low byte only, so a stored 258 would be read as 2.
    FPrevious = static_cast<uint8_t>(a_File.ReadInteger(GENERAL, "PREVSTATE", 0));
    FTimeFormat = a_File.ReadString("FORMAT", "TIME", "");
    FIntroAvi = a_File.ReadString(GENERAL, "INTROAVI", "");
    FOutroAvi = a_File.ReadString(GENERAL, "OUTROAVI", "");
    FLeaderAvi = a_File.ReadString(GENERAL, "LEADERAVI", "");
    FResource = a_File.ReadString(GENERAL, "RESOURCE", "");
    FSoundDir = a_File.ReadString(GENERAL, "SOUNDDIR", "");
    FBitmapDir = a_File.ReadString(GENERAL, "BITMAPDIR", "");
    FMusicDir = a_File.ReadString(GENERAL, "MUSICDIR", "");
    const bool simulateFirstTime = a_File.ReadInteger(GENERAL, "SIMFIRSTTIME", 0) != 0;
    FGloam = a_File.ReadInteger(GENERAL, "GLOAM", 0) == 1;

    FFirstTime = false;
    for (int n = 1; n <= vcl::ParamCount(); ++n)
    {
        // SIMFIRSTTIME is tested inside the loop, so it takes effect only when there is at least
        // one argument. A first run also drops the resume state, which makes StartUp play the
        // movies.
        if (crt::EqualNoCase(vcl::ParamStr(n), "/FIRSTTIME") || simulateFirstTime)
        {
            FFirstTime = true;
            FPrevious = PREVIOUS_NONE;
        }
    }
    // Insertion builds on what the table holds, so a repeated load must begin with zero scores.
    m_HighScores.fill(THighScore{});
    ReadHighScores(a_File, true);
    Debug().ExitProc();
}

void TMenuIni::DoSaveToFile(TSafeIniFile& a_File)
{
    Debug().InProc(ClassName() + ".DoSaveToFile", 0);
    a_File.WriteInteger(GENERAL, "CURRENTPLAYER", FCurrentPlayer);
    a_File.WriteInteger(GENERAL, "PREVSTATE", m_GameMode);
    a_File.WriteInteger(GENERAL, "GLOAM", FGloam ? 1 : 0);
    // Mode 0 gives exit code 255, any other mode gives 40.
    a_File.WriteInteger(GENERAL, "EXITCODE", m_GameMode != 0 ? EXIT_CODE_RUN_GAME : EXIT_CODE_QUIT);
    Debug().ExitProc();
}

void TMenuIni::DumpValues()
{
    DumpBoolean("FFirstTime", FFirstTime);
    DumpInteger("FPrevious", FPrevious);
    DumpInteger("FCurrentPlayer", FCurrentPlayer);
}

void TMenuIni::ReadHighScores(vcl::TIniFile& a_File, bool a_Insert)
{
    for (int n = 0; n < HIGH_SCORE_ENTRIES; ++n)
    {
        THighScore entry;
        entry.Score = a_File.ReadInteger(HIGHSCORES, std::to_string(n), 0);
        entry.Name = a_File.ReadString(HIGHSCORES, "name" + std::to_string(n), "");
        if (a_Insert)
        {
            int position = 0;
            // An entry below the current tenth makes this call reload the whole table as the file
            // has it. That nested read copies instead of inserting, so it goes no deeper.
            InsertHighScore(entry, position);
        }
        else
        {
            m_HighScores[static_cast<size_t>(n)] = entry;
        }
    }
}

bool TMenuIni::InsertHighScore(const THighScore& a_Entry, int& a_Position)
{
    a_Position = -1;
    const bool inserted = a_Entry.Score >= m_HighScores[HIGH_SCORES_SHOWN - 1].Score;
    if (inserted)
    {
        // The new entry replaces the tenth and climbs past lower or equal scores. With 100, 90, 80
        // down to 10, a new 70 drops the 10, rises from index 9 to 3 and stops below 80; the older
        // 70 moves to index 4.
        m_HighScores[HIGH_SCORES_SHOWN - 1] = a_Entry;
        a_Position = HIGH_SCORES_SHOWN - 1;
        for (int n = HIGH_SCORES_SHOWN - 2;
             n >= 0 && m_HighScores[static_cast<size_t>(n)].Score <= a_Entry.Score; --n)
        {
            std::swap(m_HighScores[static_cast<size_t>(n)], m_HighScores[static_cast<size_t>(n) + 1]);
            a_Position = n;
        }
    }
    m_LastHighScorePos = a_Position;
    // The reload discards insertions that were not saved yet.
    if (a_Position == -1)
        ReloadHighScores();
    return inserted;
}

void TMenuIni::ReloadHighScores()
{
    vcl::TIniFile file(AppPath() + MENU_INI_NAME);
    ReadHighScores(file, false);
}

void TMenuIni::SaveHighScores(vcl::TIniFile& a_File)
{
    vcl::TIniFileBatch batch;
    for (int n = 0; n < HIGH_SCORE_ENTRIES; ++n)
    {
        const THighScore& entry = m_HighScores[static_cast<size_t>(n)];
        a_File.WriteInteger(HIGHSCORES, std::to_string(n), entry.Score);
        a_File.WriteString(HIGHSCORES, "name" + std::to_string(n), entry.Name);
    }
    // FGloam in memory is not touched, so a caller must set it too, as FinishAdventure does, or a
    // later DoSaveToFile writes the old value back.
    a_File.WriteInteger(GENERAL, "GLOAM", 1);
    batch.Commit();
}
