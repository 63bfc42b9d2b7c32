/*
 * Runs input tests on a fresh headless host with a clock that the test sets and assertions that
 * can be recorded. The clock and the record are static, since plain functions read and fill them,
 * so SetUp clears both. Key presses go to the host and reach the window when it reads its devices.
 * Handles made through the fixture are deleted by it.
 */
#include "ZephInputTest.h"

#include "WexAssert.h"
#include "ZephTestApplication.h"

#include <algorithm>

DWORD CZephInputTest::s_Now = 0;

namespace
{
std::vector<SRecordedAssertion> MODULE_Recorded;

void RecordingAssertFunction(const char* a_Expression, const char*, int, const std::string& a_Message)
{
    MODULE_Recorded.push_back({a_Expression, a_Message});
}
} // namespace

void CZephInputTest::SetUp()
{
    CZephTest::SetUp();
    m_Host = &host::UseFreshHeadlessHost();
    MODULE_Recorded.clear();
    s_Now = 0;
}

void CZephInputTest::TearDown()
{
    // The application gives its input handles back to the window before the window goes.
    ZephResetApplicationForTests();
    CWexMainWindow::ResetForTests();
    // The handles go only after the window that created them. The list need not be cleared,
    // because GoogleTest makes a new fixture object for each test.
    for (CWexInputHandle* handle : m_Handles)
        delete handle;
    CZephTest::TearDown();
}

void CZephInputTest::RecordAssertions()
{
    WexSetAssertFunction(RecordingAssertFunction);
}

const std::vector<SRecordedAssertion>& CZephInputTest::RecordedAssertions()
{
    return MODULE_Recorded;
}

DWORD CZephInputTest::FakeTime()
{
    return s_Now;
}

std::vector<std::string> CZephInputTest::ReadKeys(const char* a_File, const std::string& a_Section) const
{
    std::vector<std::string> keys;
    for (const std::string& line : SectionLines(m_Game.ReadFile(a_File).value_or(""), a_Section))
        keys.push_back(line.substr(0, line.find('=')));
    return keys;
}

std::string CZephInputTest::KeyText(const CZephInputActions& a_Actions, const std::string& a_Name)
{
    for (int actionNr = 0; actionNr < a_Actions.GetActionCount(); ++actionNr)
        if (a_Actions.GetAction(actionNr).m_Name == a_Name)
            return CZephInputActions::GetKeyText(a_Actions.GetAction(actionNr), false);
    // ADD_FAILURE does not stop the test, so an empty text is still returned.
    ADD_FAILURE() << "no action " << a_Name;
    return std::string();
}

CWexMainWindow& CZephInputTest::CreateWindow()
{
    CWexMainWindow* window = CWexMainWindow::CreateInstance();
    // EXPECT is used because GoogleTest's ASSERT macros work only in functions that return void.
    EXPECT_TRUE(window->Create(reinterpret_cast<HINSTANCE>(static_cast<uintptr_t>(0x400000)), "Kadro", 640,
                               480, true));
    EXPECT_TRUE(window->IsUsingDInput());
    return *window;
}

void CZephInputTest::Press(CWexMainWindow& a_Window, std::initializer_list<int> a_Keys, bool a_Down)
{
    // All keys are posted before the single read, so a combination such as two keys held together
    // arrives in one reading.
    for (const int key : a_Keys)
        m_Host->PostKey(key, a_Down);
    a_Window.ReadInputDevices();
}

CWexInputHandle* CZephInputTest::MakeHandle(CWexMainWindow& a_Window, const char* a_Name, bool a_Exclusive)
{
    m_Handles.push_back(a_Window.CreateInputHandle(a_Name, a_Exclusive));
    return m_Handles.back();
}
