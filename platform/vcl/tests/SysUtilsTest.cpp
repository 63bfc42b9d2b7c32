/*
 * Checks the base services of the library: class names, assertions, text formatting, method-bound
 * events, and the application and screen objects. The first three tests need no set-up, while the
 * last one swaps in a headless host and a debug output sink and must put both back, because they
 * are shared by the whole process.
 */
#include "vcl/SysUtils.h"
#include "vcl/Canvas.h"
#include "vcl/Forms.h"
#include "vcl/NotifyEvent.h"

#include "host/HeadlessHost.h"
#include "win32/DebugOutput.h"
#include "win32/MessageBox.h"

#include <gtest/gtest.h>

#include <string>

namespace vcl_test
{
// Sits in a named namespace so that the class name test has a prefix to strip. Its two methods
// share one signature, so events bound to them differ only by method.
class TSample : public vcl::TObject
{
public:
    void Hit(vcl::TObject* a_Sender) { m_Sender = a_Sender; }
    void Other(vcl::TObject*) {}

    vcl::TObject* m_Sender = nullptr;
};
} // namespace vcl_test

namespace
{
TEST(VclSysUtils, ClassNamesLeaveOutTheNamespace)
{
    const vcl_test::TSample sample;
    EXPECT_EQ(sample.ClassName(), "TSample");
    EXPECT_EQ(vcl::EListError("x").ClassName(), "EListError");
    EXPECT_EQ(vcl::ClassNameOf(typeid(int)), "int");
}

TEST(VclSysUtils, AssertionsAndFormatting)
{
    try
    {
        // The expected text computes this line's number as __LINE__ - 6, so the distance from here
        // to that expression must stay six lines.
        VCL_ASSERT(false, std::string("broken ") + "rule");
        ADD_FAILURE() << "no assertion";
    }
    catch (const vcl::EAssertionFailed& assertion)
    {
        EXPECT_EQ(std::string(assertion.what()),
                  "broken rule (SysUtilsTest, line " + std::to_string(__LINE__ - 6) + ")");
    }
    EXPECT_EQ(vcl::Format("%s=%d", "count", -3), "count=-3");
    // A percent sign inside an argument is plain text and is not read as another format code.
    EXPECT_EQ(vcl::Format("%s", "100%"), "100%");
    EXPECT_EQ(vcl::Format("%s", ""), "");
    EXPECT_EQ(vcl::Format("%s", std::string(5000, 'x').c_str()).size(), 5000u);
}

TEST(VclSysUtils, NotifyEventsCompareByMethodAndObject)
{
    vcl_test::TSample first;
    vcl_test::TSample second;
    const auto hit = vcl::TNotifyEvent::Of<&vcl_test::TSample::Hit>(&first);
    EXPECT_EQ(hit, vcl::TNotifyEvent::Of<&vcl_test::TSample::Hit>(&first));
    EXPECT_FALSE(hit == vcl::TNotifyEvent::Of<&vcl_test::TSample::Hit>(&second));
    EXPECT_FALSE(hit == vcl::TNotifyEvent::Of<&vcl_test::TSample::Other>(&first));
    // The call runs on the bound object, first, and hands over second as the sender.
    hit(&second);
    EXPECT_EQ(first.m_Sender, &second);
}

TEST(VclForms, ApplicationBoxUsesTheTitleAndAnswersHeadless)
{
    host::UseFreshHeadlessHost();
    std::string output;
    // The sink holds a reference to the local output, so it has to be removed before the test
    // returns.
    win32::SetDebugOutputSink([&](std::string_view a_Text) { output += a_Text; });
    vcl::ResetForms();
    vcl::Application().SetTitle("Menu");
    vcl::Application().BringToFront();
    // The second button of a Yes/No box is No, and the headless host answers with that default.
    EXPECT_EQ(vcl::Application().MessageBox("Klaar?", vcl::Application().Title(), MB_YESNO | MB_DEFBUTTON2),
              IDNO);
    EXPECT_EQ(output, "MessageBox [Menu]: Klaar? -> No\n");
    vcl::Screen().SetCursor(vcl::crHourGlass);
    vcl::ResetForms();
    EXPECT_EQ(vcl::Screen().Cursor(), vcl::crDefault);
    EXPECT_EQ(vcl::Application().Title(), "");
    win32::SetDebugOutputSink(nullptr);
    host::ResetHost();
}
} // namespace
