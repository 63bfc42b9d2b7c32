#include "KDApplication.h"
#include "KdInput.h"

#include "WexTrace.h"
#include "ZephGame.h"

namespace
{
class CKDGame : public CZephGame
{
};
} // namespace

CKDApplication::CKDApplication(const std::string& a_Name) : CZephApplication(a_Name)
{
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
    return new CKdInput();
}

CZephApplication* ZephCreateApplication()
{
    WexTrace("<*KADRO*>Creating CKDApplication");
    return new CKDApplication("Kadro");
}
