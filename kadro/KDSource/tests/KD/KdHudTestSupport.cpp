#include "KdHudTest.h"

#include "KDGame.h"
#include "KdHeroTuning.h"
#include "KdHUD.h"
#include "KdPlayerProperties.h"

#include "ZephApplication.h"
#include "ZephBoundingBox.h"
#include "ZephGame.h"
#include "ZephTestPlayer.h"
#include "ZephTestApplication.h"

namespace kd_hud_test
{
using zeph_engine_test::BitmapFile;

// The argument is ignored, as the properties come from the player itself. The cast yields null if
// they are of another type, and the HUD is then built with null.
CZephHUD* CKdHudTestHero::DoCreateHUD(CZephPlayer* /*a_Player*/)
{
    return new CKdHUD(dynamic_cast<CKdPlayerProperties*>(GetGameProperties()));
}

std::string SampleHudIconIni()
{
    // Names tie the parts together: ico entries name the strip sections, each Icon= names one of
    // those strips, and each Define names an icon. Digits has 10 cells of 8 x 8 at 8 a line, so it
    // needs two lines: 64 x 16 pixels, the size WriteHudFiles gives the bitmaps.
    return "[IconList]\r\nCount=3\r\nico0=Digits\r\nico1=Bar\r\nico2=Heart\r\n"
           "[Digits]\r\nBitMap=digits.bmp\r\nAlphaBitMap=digits_a.bmp\r\nBaseX=0\r\nBaseY=0\r\n"
           "SizeX=8\r\nSizeY=8\r\nTotalPerLine=8\r\nTotal=10\r\nType=1\r\n"
           "[Bar]\r\nBitMap=bar.bmp\r\nAlphaBitMap=bar_a.bmp\r\nSizeX=8\r\nSizeY=8\r\nTotalPerLine=3\r\n"
           "Total=3\r\nType=5\r\n"
           "[Heart]\r\nBitMap=heart.bmp\r\nAlphaBitMap=heart_a.bmp\r\nSizeX=8\r\nSizeY=8\r\nTotalPerLine="
           "1\r\n"
           "Total=1\r\nType=0\r\n"
           "[Icon0]\r\nName=LivesPic\r\nIcon=Heart\r\nX=10\r\nY=10\r\n"
           "[Icon1]\r\nName=Lives\r\nIcon=Digits\r\nX=20\r\nY=10\r\n"
           "[Icon2]\r\nName=Health\r\nIcon=Bar\r\nX=10\r\nY=30\r\n"
           "[Icon3]\r\nName=ScorePic\r\nIcon=Heart\r\nX=500\r\nY=10\r\n"
           "[Icon4]\r\nName=Score\r\nIcon=Digits\r\nX=510\r\nY=10\r\n"
           "[Icon5]\r\nName=PotionPic\r\nIcon=Heart\r\nX=10\r\nY=450\r\n"
           "[Icon6]\r\nName=Potions\r\nIcon=Bar\r\nX=20\r\nY=450\r\n"
           "[Icon7]\r\nName=Slash\r\nIcon=Heart\r\nX=200\r\nY=450\r\n"
           "[Icon8]\r\nName=PotionTotal\r\nIcon=Digits\r\nX=210\r\nY=450\r\n"
           "[Icon9]\r\nName=EnemyKind\r\nIcon=Digits\r\nX=500\r\nY=450\r\n"
           "[Icon10]\r\nName=EnemyHealth\r\nIcon=Bar\r\nX=520\r\nY=450\r\n"
           "[Icon11]\r\nName=HealthPic\r\nIcon=Heart\r\nX=100\r\nY=30\r\n"
           "[Icon Define]\r\nDefine0=LivesPic\r\nDefine1=Lives\r\nDefine2=Health\r\nDefine3=ScorePic\r\n"
           "Define4=Score\r\nDefine5=PotionPic\r\nDefine6=Potions\r\nDefine7=Slash\r\nDefine8=PotionTotal\r\n"
           "Define9=EnemyKind\r\nDefine10=EnemyHealth\r\nDefine11=HealthPic\r\n";
}

void WriteHudFiles(const testing_support::TempGameFolder& a_Game)
{
    a_Game.WriteFile("Bitmaps/HUDBlack.bmp", BitmapFile(8, 8, {0, 0, 0}));
    a_Game.WriteFile("Bitmaps/HUDWhite.bmp", BitmapFile(8, 8, {255, 255, 255}));
    // These names must match the BitMap and AlphaBitMap entries of SampleHudIconIni.
    for (const char* name : {"digits", "bar", "heart"})
    {
        a_Game.WriteFile(std::string("Bitmaps/") + name + ".bmp", BitmapFile(64, 16, {220, 200, 40}));
        a_Game.WriteFile(std::string("Bitmaps/") + name + "_a.bmp", BitmapFile(64, 16, {255, 255, 255}));
    }
    a_Game.WriteFile("Settings/HudIcon.INI", SampleHudIconIni());
}

void CKdHudTest::SetUp()
{
    CZephEngineTest::SetUp();
    KdResetHeroTuningForTests();
    CZephBoundingBox::ResetForTests();
    CKDGame::ResetVoicesFolderForTests();
    WriteHudFiles(m_Game);
}

void CKdHudTest::TearDown()
{
    // Start may have failed or never been called, so neither the application nor the room is taken
    // for granted. The game gives up its current room before that room exits.
    if (CZephApplication::FindInstance())
        CZephApplication::Instance()->GetGame()->SetCurrentSubLevel(CZephGame::SubLevelPointer());
    if (m_SubLevel.IsNotNull())
        m_SubLevel->Exit();
    m_SubLevel = CZephEngine::SubLevelPointer();
    ExitEnteredSubLevels();
    ZephResetApplicationForTests();
    KdResetHeroTuningForTests();
    CZephEngineTest::TearDown();
    CKDGame::ResetVoicesFolderForTests();
}

bool CKdHudTest::Start()
{
    StartEngine();
    // Without an engine m_SubLevel stays null, so a test must stop on false.
    if (m_Engine == nullptr)
        return false;
    m_SubLevel = EnterBoxRoom();
    ZephMakeSubLevelCurrentForTests(m_SubLevel);
    return true;
}

CKdHudTestHero* CKdHudTest::AddHero(const kyVec3d& a_FloorPoint, float a_Heading)
{
    // The test's hero takes the place of the player the room made from its start.
    ZephRemovePlayerForTests(*m_SubLevel);
    auto* hero = new CKdHudTestHero();
    hero->Init(CZephPlayer::GetRaisedPosition(a_FloorPoint), a_Heading);
    hero->SetEnabled(true);
    m_SubLevel->AddGameObject(hero);
    return hero;
}
} // namespace kd_hud_test
