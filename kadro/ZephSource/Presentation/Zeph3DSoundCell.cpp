/*
 * Starts a sound at a game object's position on the first execution of its animation cell and
 * holds the result until the cell is destroyed. The file name is kept by address, so it must
 * outlive the cell.
 */
#include "Zeph3DSoundCell.h"

#include "WexAssert.h"
#include "ZephEngine.h"
#include "ZephGO.h"
#include "ZephSound.h"
#include "ZephSoundSystem.h"

CZeph3DSoundCell::CZeph3DSoundCell(int a_StartTime, const std::string& a_GameObjectName,
                                   const CZephSoundFileName& a_FileName)
    : CZephAnimationCell(a_StartTime), m_GameObjectName(a_GameObjectName), m_FileName(&a_FileName)
{
}

CZeph3DSoundCell::~CZeph3DSoundCell()
{
    m_Sound = nullptr;
}

void CZeph3DSoundCell::DoExecute(int /*a_Time*/, int /*a_Step*/, bool a_First, CZephGO* a_GameObject)
{
    if (!a_First)
        return;
    CZephGO* go = a_GameObject;
    // The object passed in must bear the name given at construction.
    WEXASSERT(go != 0 && go->GetName()==m_GameObjectName);
    m_Sound = CZephEngine::Instance()->GetSoundSystem()->PlaySound(*m_FileName, go->GetPosition(), false,
                                                                   true, m_Volume, 0.0f, 0.0f);
}
