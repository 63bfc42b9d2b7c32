/*
 * Moves the mouse over a form with one link control and compares the system's current cursor with
 * the stock shapes. A posted move takes effect only when it is pumped, which MoveTo does, while a
 * screen cursor applies without any pumping.
 */
#include "vcl/Form.h"
#include "vcl/Forms.h"
#include "vcl/GraphicControl.h"

#include "PaintSupport.h"

namespace
{
using namespace vcl;

class CursorTest : public vcl_test::PaintTest
{
protected:
    void SetUp() override
    {
        PaintTest::SetUp();
        // The host is replaced before the forms are reset and the form is made, so they start on
        // the fresh one.
        m_Host = &host::UseFreshHeadlessHost();
        ResetForms();
        m_Form = new TForm(&Application());
        m_Form->SetBounds(0, 0, 200, 100);
        m_Link = new TGraphicControl(m_Form);
        m_Link->SetParent(m_Form);
        m_Link->SetBounds(10, 10, 50, 20);
        m_Link->SetCursor(crHandPoint);
        m_Form->Show();
    }
    void TearDown() override
    {
        ResetForms();
        PaintTest::TearDown();
    }
    void MoveTo(int a_X, int a_Y)
    {
        m_Host->PostMouseMove(a_X, a_Y);
        Pump();
    }

    TForm* m_Form = nullptr;
    TGraphicControl* m_Link = nullptr;
};

TEST_F(CursorTest, TheControlUnderTheMouseChoosesTheShapeAndTheScreenCursorOverridesIt)
{
    MoveTo(20, 20);
    EXPECT_EQ(GetCursor(), LoadCursorA(nullptr, IDC_HAND));
    // The link covers x 10 to 59 and y 10 to 29, so this point lies on the bare form.
    MoveTo(100, 50);
    EXPECT_EQ(GetCursor(), LoadCursorA(nullptr, IDC_ARROW)) << "the form's window keeps the arrow";

    Screen().SetCursor(crHourGlass);
    EXPECT_EQ(GetCursor(), LoadCursorA(nullptr, IDC_WAIT)) << "at once";
    MoveTo(20, 20);
    EXPECT_EQ(GetCursor(), LoadCursorA(nullptr, IDC_WAIT));
    Screen().SetCursor(crDefault);
    // With the screen cursor back at crDefault, another mouse move lets the link choose its shape
    // again.
    MoveTo(21, 20);
    EXPECT_EQ(GetCursor(), LoadCursorA(nullptr, IDC_HAND));
}
} // namespace
