/*
 * Resets the hero tuning and item settings before and after each test, so that changed values do
 * not reach the next.
 */
#include "KdTest.h"
#include "KdHeroTuning.h"
#include "KdItemSettings.h"

void CKdTest::SetUp()
{
    CZephTest::SetUp();
    KdResetHeroTuningForTests();
    KdResetItemSettingsForTests();
}

void CKdTest::TearDown()
{
    KdResetHeroTuningForTests();
    KdResetItemSettingsForTests();
    CZephTest::TearDown();
}

std::string CKdTest::ErrorLog() const
{
    return m_Game.ReadFile("ZephError01.log").value_or("");
}
