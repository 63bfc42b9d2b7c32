#include "KdTest.h"
#include "KdHeroTuning.h"

void CKdTest::SetUp()
{
    CZephTest::SetUp();
    KdResetHeroTuningForTests();
}

void CKdTest::TearDown()
{
    KdResetHeroTuningForTests();
    CZephTest::TearDown();
}

std::string CKdTest::ErrorLog() const
{
    return m_Game.ReadFile("ZephError01.log").value_or("");
}
