#pragma once
// The fixture of the input actions' tests: the framework's fixture on a fresh
// headless host, with the key-name table read again in every test, a fake timer,
// an assertion handler that records and returns (so that the code after a failed
// check runs), and a reader of the key names the actions write.

#include "ZephInputActions.h"
#include "ZephTest.h"

#include "WexMainWindow.h"

#include "host/HeadlessHost.h"

#include <optional>
#include <string>
#include <vector>

struct SRecordedAssertion
{
    std::string m_Expression;
    std::string m_Message;
};

class CZephInputTest : public CZephTest
{
protected:
    static constexpr const char* GAME_INI = "Settings/GAME.INI";
    static constexpr const char* PLAYER_INI = "Settings/Player1.ini";

    void SetUp() override;
    void TearDown() override;

    // Failed assertions are recorded from now on, and the failing code goes on.
    static void RecordAssertions();
    static const std::vector<SRecordedAssertion>& RecordedAssertions();

    // The timer the actions' repeat reads.
    static DWORD FakeTime();
    static DWORD s_Now;

    // The key names of a section in the order of the file.
    std::vector<std::string> ReadKeys(const char* a_File, const std::string& a_Section) const;

    // The action's bindings in their plain text.
    static std::string KeyText(const CZephInputActions& a_Actions, const std::string& a_Name);

    // The main window with its window made and DirectInput set up.
    CWexMainWindow& CreateWindow();
    // Presses or lets go of keys (DirectInput key codes) and reads the devices.
    void Press(CWexMainWindow& a_Window, std::initializer_list<int> a_Keys, bool a_Down = true);
    CWexInputHandle* MakeHandle(CWexMainWindow& a_Window, const char* a_Name, bool a_Exclusive);

    host::HeadlessHost* m_Host = nullptr;

private:
    std::vector<CWexInputHandle*> m_Handles;
};
