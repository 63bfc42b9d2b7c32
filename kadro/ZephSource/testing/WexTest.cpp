/*
 * Gives each test a clean start and turns failed assertions into exceptions. SetUp and TearDown
 * run the same global reset, and both count live objects after it. What the reset itself destroys
 * is therefore not reported, only what outlives it.
 */
#include "WexTest.h"

#include "WexAssert.h"
#include "WexFileSystem.h"
#include "WexFormat.h"
#include "WexGlobalSetting.h"
#include "WexIniFileSystem.h"
#include "WexLog.h"
#include "WexMainWindow.h"
#include "WexObject.h"
#include "WexSetting.h"
#include "WexTrace.h"
#include "WexUtils.h"
#include "ZephEngine.h"
#include "ZephGlobalSetting.h"
#include "ZephPlayerFile.h"
#include "ZephTestApplication.h"

#include "dinput/DirectInput.h"
#include "host/Host.h"
#include "win32/WindowSystem.h"

// The base class is initialised before the members, so its message is formatted while the
// parameters still hold their text; the moves come after.
CWexTestAssertion::CWexTestAssertion(std::string a_Expression, std::string a_File, int a_Line,
                                     std::string a_Message)
    : CWexException(WexFormat("WexAssertion fails (%s, %d): %s (%s)", a_File.c_str(), a_Line,
                              a_Expression.c_str(), a_Message.c_str())),
      m_Expression(std::move(a_Expression)), m_File(std::move(a_File)), m_Line(a_Line),
      m_Message(std::move(a_Message))
{
}

void WexThrowingAssertFunction(const char* a_Expression, const char* a_File, int a_Line,
                               const std::string& a_Message)
{
    throw CWexTestAssertion(a_Expression, a_File, a_Line, a_Message);
}

void WexResetGlobalStateForTests()
{
    // Objects that may write settings go first, while the settings machinery stands.
    ZephResetApplicationForTests();
    CZephEngine::ResetForTests();
    CWexMainWindow::ResetForTests();
    dinput::ResetDirectInput();
    win32::ResetWindowSystem();
    host::ResetHost();
    CWexFileSystem::ResetForTests();
    // The settings go before the INI file system and the settings class's own state are reset, so
    // both are still there while settings are deleted.
    CWexGlobalSetting::DeleteAll();
    CZephGlobalSetting::DeleteAll();
    ZephResetPlayerNumberForTests();
    CWexIniFileSystem::DeleteInstance();
    CWexSetting::ResetForTests();
    CWexTrace::ResetForTests();
    WexResetLogsForTests();
    WexResetAssertFunction();
    WexSetDebugPolyList(nullptr);
    // Comes last, after the steps above have let go of their objects.
    CWexObject::ResetCountersForTests();
}

void CWexTest::SetUp()
{
    WexResetGlobalStateForTests();
    // Must follow the reset, which puts the assertion handler back and would undo this.
    WexSetAssertFunction(WexThrowingAssertFunction);
    m_LiveObjectsAtStart = CWexObject::GetLiveObjectCount();
}

void CWexTest::TearDown()
{
    WexResetGlobalStateForTests();
    EXPECT_EQ(CWexObject::GetLiveObjectCount(), m_LiveObjectsAtStart)
        << "objects made by the test are still alive";
}
