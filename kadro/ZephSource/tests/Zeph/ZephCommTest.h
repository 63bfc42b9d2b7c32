#pragma once
// Fixture of the communicator's catalogue entries: the engine in 640 x 480 with the box
// room as the game's current sub level, and one-colour portrait frames in the bitmaps
// folder.

#include "ZephEngineTest.h"

#include "ZephApplication.h"
#include "ZephGame.h"
#include "ZephTestApplication.h"

#include <string>

namespace zeph_comm_test
{
constexpr zeph_engine_test::SColor RED{220, 20, 20};
constexpr zeph_engine_test::SColor BLUE{20, 20, 220};

class CZephCommTest : public zeph_engine_test::CZephEngineTest
{
protected:
    void SetUp() override
    {
        CZephEngineTest::SetUp();
        m_Game.WriteFile("Bitmaps/PortraitKing0001.bmp", zeph_engine_test::BitmapFile(8, 8, RED));
        m_Game.WriteFile("Bitmaps/PortraitKing0002.bmp", zeph_engine_test::BitmapFile(8, 8, BLUE));
        m_Game.WriteFile("Bitmaps/PortraitKing0003.bmp", zeph_engine_test::BitmapFile(8, 8, RED));
    }

    void TearDown() override
    {
        if (CZephApplication::FindInstance())
            CZephApplication::Instance()->GetGame()->SetCurrentSubLevel(CZephGame::SubLevelPointer());
        m_SubLevel = CZephEngine::SubLevelPointer();
        ExitEnteredSubLevels();
        ZephResetApplicationForTests();
        CZephEngineTest::TearDown();
    }

    // False when the driver is not built (the test is then skipped).
    bool Start()
    {
        StartEngine();
        if (m_Engine == nullptr)
            return false;
        m_SubLevel = EnterBoxRoom();
        ZephMakeSubLevelCurrentForTests(m_SubLevel);
        return true;
    }

    std::string ErrorLog() const { return m_Game.ReadFile("ZephError01.log").value_or(""); }

    CZephEngine::SubLevelPointer m_SubLevel;
};
} // namespace zeph_comm_test
