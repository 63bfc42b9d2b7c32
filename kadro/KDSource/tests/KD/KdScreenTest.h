#pragma once
// Fixture of the game's screens (loading, results, retry): the game started, a level
// "Level1" of sub levels of which one is current with a viewer player carrying the game's
// properties, and writers of the files the screens read.

#include "KdGameTest.h"

#include "KdPlayerProperties.h"
#include "ZephEngineTest.h"
#include "ZephPlayer.h"

#include <memory>
#include <string>
#include <vector>

namespace kd_game_test
{
class CKdScreenTest : public CKdGameTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // "Level1" with "SubLevel1_1" to "SubLevel1_<a_Count>"; sub level a_Number is current
    // and has the box room's world and a player.
    void EnterSubLevel(int a_Number, int a_Count);
    CKdPlayerProperties& Properties() const;
    CZephGame::SubLevelPointer SubLevel() const { return Game()->GetCurrentSubLevel(); }

    // Settings/<a_File>; the settings files are read again.
    void WriteSettings(const std::string& a_File, const std::string& a_Text);
    // Settings/Player1.ini, the current player's file; read again.
    void WritePlayerFile(const std::string& a_Text) { WriteSettings("Player1.ini", a_Text); }
    // The current language's text file, section "General"; read again.
    void WriteTexts(const std::string& a_Lines);
    // Bitmaps/<a_Name>.bmp and, with a twin, Bitmaps/<a_Name>A.bmp.
    void WritePicture(const std::string& a_Name, int a_Width, int a_Height, zeph_engine_test::SColor a_Color,
                      bool a_WithTwin);

    // Bitmaps/<a_Name>.bmp: a strip of square frames a_Size wide, one colour each, the
    // first on top.
    void WriteStrip(const std::string& a_Name, int a_Size,
                    const std::vector<zeph_engine_test::SColor>& a_Frames);

private:
    std::unique_ptr<CZephPlayer> m_Player;
};
} // namespace kd_game_test
