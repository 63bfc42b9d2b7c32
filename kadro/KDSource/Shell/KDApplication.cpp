#include "KDApplication.h"

#include "KDGame.h"
#include "KdInput.h"
#include "WexAssert.h"
#include "WexTrace.h"
#include "ZephFileSystem.h"

namespace
{
// Set by the first GetKDGame; cleared with the application.
CKDGame* MODULE_KDGame = nullptr;
} // namespace

// The voices folder is read with the others, before the start-up preload loads the
// voices of its file names.
CKDApplication::CKDApplication(const std::string& a_Name) : CZephApplication(a_Name)
{
    ZephReadResourceFolders();
    CKDGame::GetVoicesFolder();
}

CKDApplication::~CKDApplication()
{
    MODULE_KDGame = nullptr;
}

CKDGame* CKDApplication::GetKDGame()
{
    if (MODULE_KDGame == nullptr)
        MODULE_KDGame = dynamic_cast<CKDGame*>(Instance()->GetGame());
    CKDGame* game = MODULE_KDGame;
    WEXASSERT(game != 0);
    return game;
}

CKdInput* CKDApplication::GetKDInput() const
{
    const CZephInput* input = m_KdInput != 0 ? GetInput() : nullptr;
    if (input == 0)
        WexGetAssertFunction()("(m_Input != 0) && (CZephApplication::Instance().GetInput()!= 0)", __FILE__,
                               __LINE__, std::string());
    return m_KdInput;
}

bool CKDApplication::DecideUseLowQualitySound(bool)
{
    return false;
}

CZephGame* CKDApplication::DoCreateGame()
{
    WexTrace("<*KADRO*>Creating CKDGame");
    return new CKDGame();
}

CZephInput* CKDApplication::DoCreateInput()
{
    WexTrace("<*KADRO*>Creating CKDInput");
    m_KdInput = new CKdInput();
    return m_KdInput;
}

CZephApplication* ZephCreateApplication()
{
    WexTrace("<*KADRO*>Creating CKDApplication");
    return new CKDApplication("Kadro");
}
