#pragma once
// CKdGStateLOADING: the game's loading screen, drawn by the framework's loading frame
// logic while a sub level loads. It shows a background, the logo of the player's
// language, the picture and name of the sub level being loaded, the game type, a wait
// text and a bar that keeps filling; "Loading.ini" places them, the language's text
// file gives the texts. The game owns the state; the state holds its fonts for its
// life and its pictures while it is entered.

#include "KdScreenItems.h"
#include "ZephGameState_GS_LOADING.h"

#include <string>

class CKdGStateLOADING : public CZephGameState_GS_LOADING
{
public:
    // The framework's loading state with the fade times of "Loading.ini".
    CKdGStateLOADING(CZephGame* a_Game, int a_State, const std::string& a_Name);

    // The pictures go; the fonts and texts stay.
    void DoLeave() override;

    // First frame of every entry: the texts of the sub level being loaded; the text
    // items are made on the first entry only.
    void HandleOneFrame() override;
    // "Title", "Message" and "LvlName".
    void DoRenderText() override;
    // First frame of every entry: the four pictures.
    void DoLoadBitmaps() override;
    void DoAddBitmapsToWorld() override;
    // Background, logo (the language's row), the sub level's picture and the bar cut at
    // a_Percent of its width.
    void DoRenderProgress(int a_Percent) override;

    const CKdTextItem& GetTitle() const { return m_Title; }
    const CKdTextItem& GetMessage() const { return m_Message; }
    const CKdTextItem& GetLevelName() const { return m_LevelName; }
    const CKdBitmapItem& GetSubLevelImage() const { return m_ImageLevel; }
    const CKdBitmapItem& GetProgressImage() const { return m_ImageProgress; }
    // The bar's right edge in the last frame drawn.
    float GetProgressRight() const { return m_ProgressRight; }

private:
    // The current sub level's place in its level, from 1; asserts the game, the sub level
    // and the level.
    int GetSubLevelNumber() const;

    CKdScreenLayout m_Layout;
    CKdTextItem m_Title;
    CKdTextItem m_Message;
    CKdTextItem m_LevelName;
    CKdBitmapItem m_ImageBackground;
    CKdBitmapItem m_ImageLogo;
    CKdBitmapItem m_ImageLevel;
    CKdBitmapItem m_ImageProgress;
    float m_ProgressRight = 0.0f;
};
