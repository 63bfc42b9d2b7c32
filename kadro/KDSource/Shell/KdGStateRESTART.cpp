/*
 * Keeps the player's answer in the framework's modal code and turns key states into it. DoEnter
 * opens four fresh-press filters with the keys held at that moment. DoHandleInput then runs
 * ReadChoice per window message, which feeds a new reading to the filters, moves the choice and
 * may end the question. DoRenderBitmaps reads the modal code back to mark the chosen button.
 */
#include "KdGStateRESTART.h"

#include "KDApplication.h"
#include "KdInput.h"

#include "WexAssert.h"
#include "ZephGame.h"
#include "ZephModalState.h"

CKdGStateRESTART::CKdGStateRESTART(CZephGame* a_Game, int a_State, const std::string& a_Name)
    : CZephGameState_GS_RESTART(a_Game, a_State, a_Name), m_Layout("Retry.ini")
{
}

void CKdGStateRESTART::DoLoadTexts()
{
    m_Layout.LoadTextItem("Title", m_Title, KdGetScreenText("RetryTitle"));
    m_Layout.LoadTextItem("Retry", m_Retry, KdGetScreenText("RetryText"));
    m_Layout.LoadTextItem("YesBtn", m_Yes, KdGetScreenText("YesText"));
    m_Layout.LoadTextItem("NoBtn", m_No, KdGetScreenText("NoText"));
}

void CKdGStateRESTART::DoRenderTexts()
{
    for (const CKdTextItem* item : {&m_Title, &m_Retry, &m_Yes, &m_No})
        item->Draw();
}

void CKdGStateRESTART::DoLoadBitmaps()
{
    m_Layout.LoadBitmapItem("ImageBgnd", m_ImageBackground, false);
    m_Layout.LoadBitmapItem("ImageLogo", m_ImageLogo, true);
    m_Layout.LoadBitmapItem("ImageYesBtn", m_ImageYes, true);
    m_Layout.LoadBitmapItem("ImageNoBtn", m_ImageNo, true);
}

void CKdGStateRESTART::DoAddBitmapsToWorld()
{
    for (const CKdBitmapItem* item : {&m_ImageBackground, &m_ImageLogo, &m_ImageYes, &m_ImageNo})
        item->AddToWorld();
}

void CKdGStateRESTART::DoRenderBitmaps()
{
    m_ImageBackground.Draw();
    m_ImageLogo.Draw(CZephGame::GetLanguage());
    // Row 1 of a button's picture is the chosen look, row 0 the plain one; with any other modal
    // code both buttons stay plain.
    m_ImageYes.Draw(GetModalCode() == MODAL_RETRY ? 1 : 0);
    m_ImageNo.Draw(GetModalCode() == MODAL_GIVE_UP ? 1 : 0);
}

// The choice is read after each window message taken, so not in a frame without one.
void CKdGStateRESTART::DoHandleInput()
{
    ZephTakeModalMessages([this](const MSG&) { ReadChoice(); });
}

CKdGStateRESTART::SHeld CKdGStateRESTART::ReadHeld()
{
    const auto* application = dynamic_cast<CKDApplication*>(CZephApplication::Instance());
    WEXASSERT(application != 0);
    CKdInput* input = application->GetKDInput();
    bool moving = false;
    // Only the sign of X counts, so the mouse and the turn keys choose a button just as the move
    // keys do.
    const kyVec3d movement = input->ReadMovement(moving);
    return SHeld{input->IsFirePressed(), input->IsJumpPressed(), movement.X<0.0f, movement.X> 0.0f};
}

void CKdGStateRESTART::DoEnter()
{
    const SHeld held = ReadHeld();
    m_Fire.Open(held.Fire);
    m_Jump.Open(held.Jump);
    m_Left.Open(held.Left);
    m_Right.Open(held.Right);
}

void CKdGStateRESTART::ReadChoice()
{
    const SHeld held = ReadHeld();
    // Both sides are read before the branch, so that each filter sees every reading.
    const bool left = m_Left.Counts(held.Left);
    const bool right = m_Right.Counts(held.Right);
    if (left)
        SetModalCode(MODAL_RETRY);
    else if (right)
        SetModalCode(MODAL_GIVE_UP);
    // Both filters are asked before the test: inside it, || would skip m_Jump whenever fire
    // counts.
    const bool fire = m_Fire.Counts(held.Fire);
    const bool jump = m_Jump.Counts(held.Jump);
    if (fire || jump)
        SetDone();
}
