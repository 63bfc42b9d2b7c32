#pragma once
// A sub level: one part of a level with its own world, known by the name of its
// section in the game settings file. Counted: the game, its level and the engine
// wrapper share it.

#include "WexRC.h"
#include "ZephBitmap.h"

#include <string>
#include <vector>

struct kyWorld;

class CZephSubLevel : public CWexRC
{
public:
    explicit CZephSubLevel(std::string a_Name);
    ~CZephSubLevel() override;
    CZephSubLevel(const CZephSubLevel&) = delete;
    CZephSubLevel& operator=(const CZephSubLevel&) = delete;

    const std::string& GetName() const { return m_Name; }
    void SetWorldFileName(const std::string& a_FileName) { m_WorldFileName = a_FileName; }
    const std::string& GetWorldFileName() const { return m_WorldFileName; }

    // Creates the world from the world file; false after an error report when it
    // cannot. Entering again keeps the world.
    bool Enter(bool a_Load);
    // Takes the bitmaps out of the world and frees it.
    void Leave();

    // Lists the bitmap in the world, which maps it on polygons; drawable on the screen
    // from then on. Asserts that the world is there.
    void AddBitmap(const CWexRCPointer<CZephBitmap>& a_Bitmap);
    int GetBitmapCount() const { return static_cast<int>(m_Bitmaps.size()); }

    // Asserts that the world is there.
    kyWorld* GetKyrrexWorld() const;
    bool HasKyrrexWorld() const { return m_KyrrexWorld != nullptr; }

private:
    std::string m_Name;
    std::string m_WorldFileName;
    kyWorld* m_KyrrexWorld = nullptr;
    std::vector<CWexRCPointer<CZephBitmap>> m_Bitmaps;
};
