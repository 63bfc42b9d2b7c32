#include "KDApplication.h"

#include "WexTrace.h"
#include "ZephGame.h"
#include "ZephInput.h"

namespace
{
class CKDGame : public CZephGame
{
};

// The game's input object; it keeps the framework's answers until the game's queries
// are there.
class CKdInput : public CZephInput
{
public:
    kyVec3d ReadMovement(bool& a_Moving) override
    {
        a_Moving = false;
        return kyVec3d{0.0f, 0.0f, 0.0f};
    }

    void GetMouseMove(int& a_DX, int& a_DY, int& a_Buttons) override
    {
        a_DX = 0;
        a_DY = 0;
        a_Buttons = 0;
    }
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
