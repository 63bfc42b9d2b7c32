#include "win32/MessageBox.h"

#include "win32/DebugOutput.h"

#include "host/HeadlessHost.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
class MessageBox : public ::testing::Test
{
protected:
    void SetUp() override
    {
        host::UseFreshHeadlessHost();
        win32::SetDebugOutputSink([this](std::string_view a_Text) { m_Output += a_Text; });
    }
    void TearDown() override
    {
        win32::SetDebugOutputSink(nullptr);
        host::ResetHost();
    }

    std::string m_Output;
};

TEST_F(MessageBox, HeadlessAnswersTheDefaultButtonAndLogsTheText)
{
    struct Case
    {
        UINT Type;
        int Answer;
        const char* Button;
    };
    const Case cases[] = {
        {MB_OK | MB_ICONHAND, IDOK, "OK"},
        {MB_YESNO | MB_DEFBUTTON2, IDNO, "No"},
        {MB_ABORTRETRYIGNORE | MB_DEFBUTTON3, IDIGNORE, "Ignore"},
        {MB_OKCANCEL | MB_DEFBUTTON3, IDCANCEL, "Cancel"},
    };
    for (const Case& c : cases)
    {
        m_Output.clear();
        EXPECT_EQ(MessageBoxA(nullptr, "Disk %s full", "Kadro", c.Type), c.Answer);
        EXPECT_EQ(m_Output, std::string("MessageBox [Kadro]: Disk %s full -> ") + c.Button + "\n");
    }
    m_Output.clear();
    EXPECT_EQ(MessageBoxA(nullptr, nullptr, nullptr, MB_OK), IDOK);
    EXPECT_EQ(m_Output, "MessageBox [Error]:  -> OK\n");
}
} // namespace
