#pragma once
// CKdGStateRESTART: the game's retry question over the frozen game scene: a background,
// the logo of the player's language, a title, the question and a "yes" button left of a
// "no" button. The player moves left or right to choose and confirms with fire or jump;
// a key held from before the question opened counts only once it has been let go. The
// framework then restarts the sub level or ends the run. "Retry.ini" places the
// items, the language's text file gives the texts. The game owns the state, which keeps
// its fonts and pictures for its life; the answer stays for the next question.

#include "KdFreshPress.h"
#include "KdScreenItems.h"
#include "ZephGameState_GS_RESTART.h"

#include <string>

class CKdGStateRESTART : public CZephGameState_GS_RESTART
{
public:
    CKdGStateRESTART(CZephGame* a_Game, int a_State, const std::string& a_Name);

    // Notes the keys held as the question opens: they are no answer until let go.
    void DoEnter() override;

    // First frame of every entry: the four texts; the text items are made once.
    void DoLoadTexts() override;
    // "Title", "Retry", "YesBtn" and "NoBtn".
    void DoRenderTexts() override;
    // First frame of every entry: the four pictures.
    void DoLoadBitmaps() override;
    // Every frame, before it begins: the pictures in the world the screen is drawn in.
    void DoAddBitmapsToWorld() override;
    // Background, logo (the language's row) and the buttons, the chosen one in its
    // second row.
    void DoRenderBitmaps() override;
    // Takes the pending window messages and reads the player's input after each one:
    // sideways left chooses "yes", right "no"; fire or jump confirms.
    void DoHandleInput() override;

    const CKdTextItem& GetTitle() const { return m_Title; }
    const CKdTextItem& GetRetry() const { return m_Retry; }
    const CKdTextItem& GetYes() const { return m_Yes; }
    const CKdTextItem& GetNo() const { return m_No; }

private:
    // What the player holds: fire, jump, sideways left or right.
    struct SHeld
    {
        bool Fire;
        bool Jump;
        bool Left;
        bool Right;
    };
    static SHeld ReadHeld();
    void ReadChoice();

    CKdScreenLayout m_Layout;
    CKdTextItem m_Title;
    CKdTextItem m_Retry;
    CKdTextItem m_Yes;
    CKdTextItem m_No;
    CKdBitmapItem m_ImageBackground;
    CKdBitmapItem m_ImageLogo;
    CKdBitmapItem m_ImageYes;
    CKdBitmapItem m_ImageNo;
    CKdFreshPress m_Fire;
    CKdFreshPress m_Jump;
    CKdFreshPress m_Left;
    CKdFreshPress m_Right;
};
