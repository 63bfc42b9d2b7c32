#pragma once
// The framework's kinds of file and folder names. They add their type to the utility
// library's names, by which the code that walks the registered names tells them apart.

#include "WexFileSystem.h"

#include <string>
#include <utility>

// A resource folder of the game: its path is the value of a key of section "Folders" of
// the default settings file, read once at program start; until then, and when the key
// is missing, it is the default.
class CZephResourceFolderName : public CWexFolderName
{
public:
    CZephResourceFolderName(int a_Type, std::string a_Path) : CWexFolderName(a_Type, std::move(a_Path)) {}
    CZephResourceFolderName(int a_Type, std::string a_Key, const std::string& a_Default)
        : CWexFolderName(a_Type, a_Default), m_Key(std::move(a_Key)), m_Default(a_Default)
    {
    }

    // Takes the path from the setting (writing the default back when it is missing);
    // a folder without a key keeps its path.
    void ReadPath();
    // Tests: the default path again.
    void ResetPathForTests();

private:
    std::string m_Key;
    std::string m_Default;
};

class CZephSoundFileName : public CWexFileName
{
public:
    CZephSoundFileName(CWexFolderName& a_Folder, std::string a_Name)
        : CWexFileName(a_Folder, std::move(a_Name))
    {
    }
};

class CZephAlphaBitmapFileName;

class CZephBitmapFileName : public CWexFileName
{
public:
    CZephBitmapFileName(CWexFolderName& a_Folder, std::string a_Name,
                        CZephAlphaBitmapFileName* a_AlphaBitmapFileName, bool a_HasColorKey, int a_ColorKey,
                        bool a_ColorKeyIfPresent)
        : CWexFileName(a_Folder, std::move(a_Name)), m_AlphaBitmapFileName(a_AlphaBitmapFileName),
          m_HasColorKey(a_HasColorKey), m_ColorKey(a_ColorKey), m_ColorKeyIfPresent(a_ColorKeyIfPresent)
    {
    }

    // Null for a bitmap without alpha twin.
    CZephAlphaBitmapFileName* GetAlphaBitmapFileName() const { return m_AlphaBitmapFileName; }
    bool GetHasColorKey() const { return m_HasColorKey; }
    int GetColorKey() const { return m_ColorKey; }
    bool GetColorKeyIfPresent() const { return m_ColorKeyIfPresent; }

private:
    CZephAlphaBitmapFileName* m_AlphaBitmapFileName;
    bool m_HasColorKey;
    int m_ColorKey;
    bool m_ColorKeyIfPresent;
};

class CZephAlphaBitmapFileName : public CZephBitmapFileName
{
public:
    CZephAlphaBitmapFileName(CWexFolderName& a_Folder, std::string a_Name)
        : CZephBitmapFileName(a_Folder, std::move(a_Name), nullptr, false, 0, true)
    {
    }
};

// A texture of the worlds, with its alpha twin and colour key.
class CZeph3DBitmapFileName : public CZephBitmapFileName
{
public:
    using CZephBitmapFileName::CZephBitmapFileName;
};

// The game's resource folders, with the defaults ".\Sounds", ".\SoundsLow",
// ".\Bitmaps", ".\Actors", ".\Levels", ".\Settings" and ".\ScreenShots".
extern CZephResourceFolderName ZEPH_SOUNDS_FOLDER;
extern CZephResourceFolderName ZEPH_SOUNDS_LOW_FOLDER;
extern CZephResourceFolderName ZEPH_BITMAPS_FOLDER;
extern CZephResourceFolderName ZEPH_ACTORS_FOLDER;
extern CZephResourceFolderName ZEPH_LEVELS_FOLDER;
extern CZephResourceFolderName ZEPH_SETTINGS_FOLDER;
extern CZephResourceFolderName ZEPH_SCREENSHOTS_FOLDER;

// Program start, before anything uses a folder: every folder above reads its path.
void ZephReadResourceFolders();
// Tests: every folder above back on its default.
void ZephResetResourceFoldersForTests();

// Whether a name from level data, a script or an INI file names a file inside its
// resource folder: not empty, no separator, no drive, not "." or "..".
bool ZephIsBareFileName(const std::string& a_Name);
