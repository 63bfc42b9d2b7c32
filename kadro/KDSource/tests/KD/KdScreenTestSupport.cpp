/*
 * Gives the screen tests a current sub level with a player and writes the files the screens read
 * into the game folder. EnterSubLevel has to come before Properties, which reads the player made
 * there. The writers of settings and texts delete the ini file system's instance after writing, so
 * that a later read takes the new file and not one already held. TearDown unlinks player, sub
 * level and level from the game before it lets go of them.
 */
#include "KdScreenTest.h"

#include "KdHeroTuning.h"
#include "KdViewerPlayer.h"
#include "WexIniFileSystem.h"
#include "ZephLanguage.h"

#include <algorithm>

namespace kd_game_test
{
void CKdScreenTest::SetUp()
{
    CKdGameTest::SetUp();
    KdResetHeroTuningForTests();
}

void CKdScreenTest::TearDown()
{
    // A test may end with no application, and then there is no game to unlink anything from.
    if (CZephApplication* application = CZephApplication::FindInstance())
    {
        CZephGame* game = application->GetGame();
        // The sub level is given a plain pointer to the player, so that pointer is cleared before
        // m_Player is reset below.
        if (game->GetCurrentSubLevel().IsNotNull())
            game->GetCurrentSubLevel()->SetPlayer(nullptr);
        game->SetCurrentSubLevel(CZephGame::SubLevelPointer());
        game->SetCurrentLevel(CZephGame::LevelPointer());
    }
    m_Player.reset();
    ExitEnteredSubLevels();
    KdResetHeroTuningForTests();
    CKdGameTest::TearDown();
}

void CKdScreenTest::EnterSubLevel(int a_Number, int a_Count)
{
    const CZephGame::LevelPointer level(new CZephLevel("Level1"));
    for (int number = 1; number <= a_Count; ++number)
        level->AddSubLevel(new CZephSubLevel(CZephGame::GetSubLevelName(1, number, 1)));
    Game()->AddLevel(level);
    Game()->SetCurrentLevel(level);
    // Sub levels are named from 1 but fetched by index from 0: a_Number 2 takes index 1, which is
    // "SubLevel1_2".
    Game()->SetCurrentSubLevel(level->GetSubLevel(a_Number - 1));
    // Its world is the box room, as a sub level the game plays has one: the player's
    // communicator puts its glyph sheet there.
    m_Game.WriteFile("Levels/box.bsp", worldfiles::WriteWorld(worldfiles::BoxRoom()));
    const CZephGame::SubLevelPointer subLevel = SubLevel();
    subLevel->SetWorldFileName(".\\Levels\\box.bsp");
    ASSERT_TRUE(subLevel->CreateWorldFromFile());
    CZephEngine::Instance()->AddSubLevel(subLevel);
    m_EnteredSubLevels.push_back(subLevel);
    m_Player = std::make_unique<CKdViewerPlayer>();
    m_Player->Init(kyVec3d{0.0f, 0.0f, 0.0f}, 0.0f);
    SubLevel()->SetPlayer(m_Player.get());
}

CKdPlayerProperties& CKdScreenTest::Properties() const
{
    // The cast to a reference throws when the properties are of another class, so a wrong player
    // fails here.
    return dynamic_cast<CKdPlayerProperties&>(*m_Player->GetGameProperties());
}

void CKdScreenTest::WriteSettings(const std::string& a_File, const std::string& a_Text)
{
    m_Game.WriteFile("Settings/" + a_File, a_Text);
    CWexIniFileSystem::DeleteInstance();
}

void CKdScreenTest::WriteTexts(const std::string& a_Lines)
{
    // Drops the first two characters and turns the slashes round: ".\Settings\X.ini" would be
    // written as "Settings/X.ini".
    std::string file = ZephGetLanguageFileName().substr(2);
    std::replace(file.begin(), file.end(), '\\', '/');
    m_Game.WriteFile(file, "[General]\n" + a_Lines);
    CWexIniFileSystem::DeleteInstance();
}

void CKdScreenTest::WritePicture(const std::string& a_Name, int a_Width, int a_Height,
                                 zeph_engine_test::SColor a_Color, bool a_WithTwin)
{
    using zeph_engine_test::BitmapFile;
    m_Game.WriteFile("Bitmaps/" + a_Name + ".bmp", BitmapFile(a_Width, a_Height, a_Color));
    if (a_WithTwin)
        m_Game.WriteFile("Bitmaps/" + a_Name + "A.bmp", BitmapFile(a_Width, a_Height, {255, 255, 255}));
}
void CKdScreenTest::WriteStrip(const std::string& a_Name, int a_Size,
                               const std::vector<zeph_engine_test::SColor>& a_Frames)
{
    bmp::Image image;
    image.Width = a_Size;
    image.Height = a_Size * static_cast<int>(a_Frames.size());
    image.TopDown = true;
    // Every frame appends a_Size * a_Size pixels of three bytes, blue first. Three frames of size
    // 4 give a picture 4 wide and 12 high, 144 bytes.
    for (const zeph_engine_test::SColor& color : a_Frames)
        for (int i = 0; i < a_Size * a_Size; ++i)
            image.Pixels.insert(image.Pixels.end(), {color.Blue, color.Green, color.Red});
    const std::vector<uint8_t> bytes = bmp::Write(image);
    m_Game.WriteFile("Bitmaps/" + a_Name + ".bmp", std::string(bytes.begin(), bytes.end()));
}
} // namespace kd_game_test
