#include "ZephTestApplication.h"

namespace
{
ZephApplicationFactory MODULE_Factory = nullptr;
} // namespace

kyVec3d CZephTestInput::ReadMovement(bool& a_Moving)
{
    a_Moving = false;
    return kyVec3d{0.0f, 0.0f, 0.0f};
}

void CZephTestInput::GetMouseMove(int& a_DX, int& a_DY, int& a_Buttons)
{
    a_DX = 0;
    a_DY = 0;
    a_Buttons = 0;
}

CZephTestApplication::CZephTestApplication(const std::string& a_Name) : CZephApplication(a_Name)
{
}

CZephGame* CZephTestApplication::DoCreateGame()
{
    ZephTestApplicationCalls().push_back("DoCreateGame");
    return new CZephTestGame();
}

CZephInput* CZephTestApplication::DoCreateInput()
{
    ZephTestApplicationCalls().push_back("DoCreateInput");
    return new CZephTestInput();
}

void CZephTestApplication::DoOnInitialized()
{
    ZephTestApplicationCalls().push_back("DoOnInitialized");
}

std::vector<std::string>& ZephTestApplicationCalls()
{
    static std::vector<std::string> calls;
    return calls;
}

void ZephSetApplicationFactory(ZephApplicationFactory a_Factory)
{
    MODULE_Factory = a_Factory;
}

void ZephResetApplicationForTests()
{
    CZephApplication::ResetForTests();
    MODULE_Factory = nullptr;
    ZephTestApplicationCalls().clear();
}

// Weak: where the game's own factory is linked, that one makes the application.
__attribute__((weak)) CZephApplication* ZephCreateApplication()
{
    ZephTestApplicationCalls().push_back("ZephCreateApplication");
    return MODULE_Factory ? MODULE_Factory() : new CZephTestApplication();
}
