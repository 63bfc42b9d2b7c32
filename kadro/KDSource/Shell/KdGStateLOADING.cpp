/*
 * Fills the loading screen from the layout file Loading.ini: texts, four bitmaps and a progress
 * bar. The texts and the level picture are chosen by the current sub level's place in its level,
 * and the items loaded here are the ones the draw methods use.
 */
#include "KdGStateLOADING.h"

#include "KdGameType.h"

#include "WexFormat.h"
#include "ZephApplication.h"
#include "ZephGame.h"

CKdGStateLOADING::CKdGStateLOADING(CZephGame* a_Game, int a_State, const std::string& a_Name)
    : CZephGameState_GS_LOADING(a_Game, a_State, a_Name), m_Layout("Loading.ini")
{
    m_Layout.ReadFadeTimes(*this);
}

// Clears the pointers on leaving, so no item keeps a bitmap from this visit.
void CKdGStateLOADING::DoLeave()
{
    for (CKdBitmapItem* item : {&m_ImageBackground, &m_ImageLogo, &m_ImageLevel, &m_ImageProgress})
        item->m_Bitmap = nullptr;
}

// Needs a current level and sub level. The index counts from 0 and the layout's names from 1, so
// the first sub level gives LevelName1 and ImageLvl1.
int CKdGStateLOADING::GetSubLevelNumber() const
{
    const CZephGame* game = CZephApplication::Instance()->GetGame();
    const CZephGame::SubLevelPointer& subLevel = game->GetCurrentSubLevel();
    const CZephGame::LevelPointer& level = game->GetCurrentLevel();
    return level->GetSubLevelIndex(subLevel->GetName()) + 1;
}

void CKdGStateLOADING::HandleOneFrame()
{
    const int number = GetSubLevelNumber();
    const int gameType = KdReadGameType();
    const std::string waitText = KdGetScreenText("WaitText");
    const std::string loadingText = KdGetScreenText("LoadingTXT");
    const std::string gameTypeText = KdGetScreenText(WexFormat("GameType%d.msg", gameType));
    const std::string subLevelName = KdGetScreenText(WexFormat("LevelName%d", number));
    // The item names do not match their texts: Message shows the sub level's name, LvlName the
    // game type and Title the wait text.
    m_Layout.LoadTextItem("Message", m_Message, loadingText + " " + subLevelName);
    m_Layout.LoadTextItem("LvlName", m_LevelName, gameTypeText);
    m_Layout.LoadTextItem("Title", m_Title, waitText);
}

void CKdGStateLOADING::DoRenderText()
{
    m_Title.Draw();
    m_Message.Draw();
    m_LevelName.Draw();
}

void CKdGStateLOADING::DoLoadBitmaps()
{
    const int number = GetSubLevelNumber();
    m_Layout.LoadBitmapItem("ImageBgnd", m_ImageBackground, false);
    m_Layout.LoadBitmapItem("ImageLogo", m_ImageLogo, true);
    m_Layout.LoadBitmapItem(WexFormat("ImageLvl%d", number), m_ImageLevel, false);
    m_Layout.LoadBitmapItem("ImageProg", m_ImageProgress, false);
}

void CKdGStateLOADING::DoAddBitmapsToWorld()
{
    for (const CKdBitmapItem* item : {&m_ImageBackground, &m_ImageLogo, &m_ImageLevel, &m_ImageProgress})
        item->AddToWorld();
}

void CKdGStateLOADING::DoRenderProgress(int a_Percent)
{
    m_ImageBackground.Draw();
    m_ImageLogo.Draw(CZephGame::GetLanguage());
    m_ImageLevel.Draw();
    // Works on a copy, so the full width stays in the item for the next call. With edges 100 and
    // 500, 25 percent puts the right edge at 200.
    SKdScreenRect bar = m_ImageProgress.m_Destination;
    bar.m_Right = bar.m_Left + (bar.m_Right - bar.m_Left) * static_cast<float>(a_Percent) * 0.01f;
    m_ProgressRight = bar.m_Right;
    m_ImageProgress.DrawAt(bar, 0);
}
