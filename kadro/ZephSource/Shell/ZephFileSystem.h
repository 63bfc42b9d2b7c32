#pragma once
// The framework's kinds of file and folder names. They add their type to the utility
// library's names, by which the code that walks the registered names tells them apart.

#include "WexFileSystem.h"

#include <string>
#include <utility>

class CZephResourceFolderName : public CWexFolderName
{
public:
    CZephResourceFolderName(int a_Type, std::string a_Path) : CWexFolderName(a_Type, std::move(a_Path)) {}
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

// The game's resource folders of sounds and bitmaps.
extern CZephResourceFolderName ZEPH_SOUNDS_FOLDER;
extern CZephResourceFolderName ZEPH_BITMAPS_FOLDER;

// Whether a name from level data, a script or an INI file names a file inside its
// resource folder: not empty, no separator, no drive, not "." or "..".
bool ZephIsBareFileName(const std::string& a_Name);
