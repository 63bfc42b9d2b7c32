/*
 * Keeps one player's state and reads and writes it as a fixed sequence of values. Each load must
 * read in the order its save wrote: slot, new-game flag, header, settings, adventure, quick play.
 * The file methods wrap the stream methods: saving goes through a temporary file, and LoadFromFile
 * also applies the player's music volume.
 */
#include "SaveGame.h"

#include "CoolBug.h"
#include "Data.h"
#include "DataSound.h"
#include "MenuDirectSound.h"

#include "win32/File.h"

void TKdGameState::SetDefaults()
{
    FDifficulty = 1;
    FLevel = 0;
    FUnused = 10;
    FMagicPotion = 0;
    FMirrorPart = 0;
    FTotalScore = 0;
    FLife = 3;
    FMaxHealth = 10;
    FSkill = 0;
    FCompleted = false;
}

void TKdGameState::SaveToStream(vcl::TStream& a_Stream) const
{
    StreamWriteLong(a_Stream, FDifficulty);
    // This order is the file layout, and LoadFromStream lists the same fields in step. FUnused has
    // to stay, since dropping it would shift the fields after it.
    for (const int32_t value :
         {FLevel, FUnused, FMagicPotion, FMirrorPart, FTotalScore, FLife, FMaxHealth, FSkill})
        StreamWriteLong(a_Stream, value);
    StreamWriteByte(a_Stream, FCompleted ? 1 : 0);
}

void TKdGameState::LoadFromStream(vcl::TStream& a_Stream)
{
    // Stored as a long, but only the low byte is kept: 257 would load as 1.
    FDifficulty = static_cast<uint8_t>(StreamReadLong(a_Stream) & 0xFF);
    for (int32_t* value :
         {&FLevel, &FUnused, &FMagicPotion, &FMirrorPart, &FTotalScore, &FLife, &FMaxHealth, &FSkill})
        *value = StreamReadLong(a_Stream);
    FCompleted = StreamReadByte(a_Stream) != 0;
}

void TSaveGameHeader::SaveToStream(vcl::TStream& a_Stream) const
{
    VCL_ASSERT(m_Owner != nullptr, ClassName() + ": Owner of header (Player) = nil");
    StreamWriteName(a_Stream, FName);
}

void TSaveGameHeader::LoadFromStream(vcl::TStream& a_Stream)
{
    FName = StreamReadName(a_Stream);
}

void TSaveGameHeader::DumpValues()
{
    DumpString("Name", FName);
}

TSaveGame::TSaveGame() = default;

TSaveGame::TSaveGame(const std::string& a_Name, int32_t a_Slot, const TSettings& a_Defaults)
{
    SetPlayerName(a_Name);
    FNewGame = true;
    FSlot = a_Slot;
    FSettings.Assign(a_Defaults);
}

void TSaveGame::SetPlayerName(const std::string& a_Name)
{
    // Longer names are cut to PLAYER_NAME_LENGTH without an error.
    if (a_Name != FHeader.FName)
        FHeader.FName = a_Name.substr(0, PLAYER_NAME_LENGTH);
}

// Loads the values without touching the sound, unlike LoadFromFile.
void TSaveGame::ReadFromFile(const std::string& a_Path)
{
    TDataStream stream(a_Path, vcl::TFileMode::fmOpenRead);
    LoadFromStream(stream);
}

void TSaveGame::LoadFromFile(const std::string& a_Path)
{
    Debug().InProc(ClassName() + ".LoadFromFile", 0, {a_Path});
    ReadFromFile(a_Path);
    if (SoundOn() && TSoundManager::Instance() != nullptr)
        TSoundManager::Instance()->SetMusicVolume(FSettings.FMusicVolume);
    Debug().ExitProc();
}

void TSaveGame::SaveToFile(const std::string& a_Path) const
{
    Debug().InProc(ClassName() + ".SaveToFile", 0, {a_Path});
    // The new file replaces the old one only once it is complete.
    const std::string newPath = a_Path + ".new";
    {
        TDataStream stream(newPath, vcl::TFileMode::fmCreate);
        SaveToStream(stream);
    }
    if (!MoveFileExA(newPath.c_str(), a_Path.c_str(), MOVEFILE_REPLACE_EXISTING))
    {
        DeleteFileA(newPath.c_str());
        throw vcl::EWriteError("Stream write error");
    }
    Debug().ExitProc();
}

void TSaveGame::SaveToStream(vcl::TStream& a_Stream) const
{
    StreamWriteLong(a_Stream, FSlot);
    StreamWriteByte(a_Stream, FNewGame ? 1 : 0);
    FHeader.SaveToStream(a_Stream);
    FSettings.SaveToStream(a_Stream);
    FAdventure.SaveToStream(a_Stream);
    FQuickPlay.SaveToStream(a_Stream);
}

void TSaveGame::LoadFromStream(vcl::TStream& a_Stream)
{
    FSlot = StreamReadLong(a_Stream);
    // A slot outside 0 to PLAYER_SLOT_COUNT - 1 ends the load before the later parts are read,
    // leaving those members as they were.
    if (FSlot < 0 || FSlot >= PLAYER_SLOT_COUNT)
        throw vcl::EReadError("Stream read error");
    FNewGame = StreamReadByte(a_Stream) != 0;
    FHeader.LoadFromStream(a_Stream);
    FSettings.LoadFromStream(a_Stream);
    FAdventure.LoadFromStream(a_Stream);
    FQuickPlay.LoadFromStream(a_Stream);
}

void TSaveGame::Assign(const TDataObject&)
{
    VCL_ASSERT(false, ClassName() + "." + "Assign" + ": " + "This method not implemented");
}

// Name, slot and settings are kept; only the progress goes back to its start values.
void TSaveGame::ResetGame()
{
    FAdventure.SetDefaults();
    FQuickPlay.SetDefaults();
    FNewGame = true;
}

void TSaveGame::DumpValues()
{
    DumpObject(FHeader);
    DumpObject(FSettings);
    DumpObject(FAdventure);
    DumpObject(FQuickPlay);
}
