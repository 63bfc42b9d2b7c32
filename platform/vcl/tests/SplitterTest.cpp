/*
 * Checks how a splitter and two panels share a form's width, and how dragging the splitter resizes
 * the panel before it. Alignment sets the real positions, so the tests compare bounds after
 * changing a width, a visibility or the form's size. Drags are posted to the host as mouse input
 * and pumped step by step, and a counter records the splitter's moved notices.
 */
#include "vcl/Splitter.h"
#include "vcl/Form.h"
#include "vcl/Forms.h"
#include "vcl/Panel.h"

#include "PaintSupport.h"

#include <vector>

namespace
{
using namespace vcl;

// Counts the splitter's moved notices.
class TMovedCounter : public TObject
{
public:
    void Moved(TObject*) { ++Count; }
    int Count = 0;
};

// Two panels and a splitter between them, left and client aligned on a shown form.
class SplitterTest : public vcl_test::FormFixture
{
protected:
    void SetUp() override
    {
        FormFixture::SetUp();
        m_Form->SetBounds(0, 0, 300, 100);
        // The left values 0, 61 and 64 serve to order the controls. Aligned, they close up to 0 to
        // 60, 60 to 62, and 62 to the form's edge.
        m_Left = Make<TPanel>(0, 60, TAlign::alLeft);
        m_Splitter = Make<TSplitter>(61, 2, TAlign::alLeft);
        m_Splitter->MinSize = 10;
        m_Splitter->ResizeStyle = TResizeStyle::rsUpdate;
        m_Splitter->OnMoved = TNotifyEvent::Of<&TMovedCounter::Moved>(m_Counter.get());
        m_Right = Make<TPanel>(64, 25, TAlign::alClient);
        m_Form->Show();
        Pump();
    }
    void TearDown() override { FormFixture::TearDown(); }
    template <class T> T* Make(int a_Left, int a_Width, TAlign a_Align)
    {
        auto* control = new T(m_Form);
        control->SetParent(m_Form);
        control->SetBounds(a_Left, 0, a_Width, 10);
        control->SetAlign(a_Align);
        return control;
    }
    // A press on the splitter, moves by a_Steps, and the release there, each dispatched
    // before the next, as the user's hand gives them.
    void Drag(std::initializer_list<int> a_Steps)
    {
        // Read once, before the press: the splitter moves during the drag, while x goes on as an
        // absolute position. One pixel in from the left lies inside the two-pixel bar.
        const POINT origin = m_Splitter->ClientOrigin();
        int x = origin.x + 1;
        m_Host->PostMouseMove(x, origin.y + 20);
        m_Host->PostMouseButton(host::MouseButton::Left, true);
        Pump();
        for (const int step : a_Steps)
        {
            x += step;
            m_Host->PostMouseMove(x, origin.y + 20);
            Pump();
        }
        m_Host->PostMouseButton(host::MouseButton::Left, false);
        Pump();
    }

    // The splitter gets a raw pointer to this. The form is deleted in TearDown, before the
    // fixture's members go, so the counter outlives it.
    std::unique_ptr<TMovedCounter> m_Counter = std::make_unique<TMovedCounter>();
    TPanel* m_Left = nullptr;
    TSplitter* m_Splitter = nullptr;
    TPanel* m_Right = nullptr;
};

TEST_F(SplitterTest, AlignedControlsFillTheParentFromTheLeft)
{
    const RECT client = m_Form->ClientRect();
    auto span = [](const TControl* a_Control)
    {
        const RECT bounds = a_Control->BoundsRect();
        return std::vector<LONG>{bounds.left, bounds.top, bounds.right, bounds.bottom};
    };
    EXPECT_EQ(span(m_Left), (std::vector<LONG>{0, 0, 60, client.bottom}));
    EXPECT_EQ(span(m_Splitter), (std::vector<LONG>{60, 0, 62, client.bottom}));
    EXPECT_EQ(span(m_Right), (std::vector<LONG>{62, 0, client.right, client.bottom}));
    EXPECT_EQ(m_Splitter->ResizedControl(), m_Left);
    // A wider left panel pushes the others along; hiding it closes the gap.
    m_Left->SetWidth(100);
    EXPECT_EQ(m_Splitter->Left(), 100);
    EXPECT_EQ(m_Right->Left(), 102);
    // A hidden control takes no room, so the splitter moves to the left edge until the panel is
    // shown again.
    m_Left->SetVisible(false);
    EXPECT_EQ(m_Splitter->Left(), 0);
    m_Left->SetVisible(true);
    m_Form->SetBounds(0, 0, 400, 100);
    EXPECT_EQ(m_Right->BoundsRect().right, m_Form->ClientRect().right) << "the client one follows the size";
}

TEST_F(SplitterTest, DraggingResizesTheControlBeforeItWithinTheMinimumSizes)
{
    // Two moves in one drag add up, 60 + 10 + 15 = 85, but give a single moved notice.
    Drag({10, 15});
    EXPECT_EQ(m_Left->Width(), 85);
    EXPECT_EQ(m_Splitter->Left(), 85) << "the bar follows the drag";
    EXPECT_EQ(m_Counter->Count, 1);
    // 85 - 200 would be negative, so the width stops at the MinSize of 10.
    Drag({-200});
    EXPECT_EQ(m_Left->Width(), 10) << "MinSize";
    // The splitter's own width is fixed, so the two panels' widths keep this sum. With the right
    // one held at 10, the left gets the rest.
    const int rest = m_Right->Width() + m_Left->Width();
    Drag({500});
    EXPECT_EQ(m_Right->Width(), 10) << "the client panel keeps MinSize";
    EXPECT_EQ(m_Left->Width(), rest - 10);
    // An empty drag is a press and a release in place; the count stays at 3 from the three drags
    // before it.
    Drag({});
    EXPECT_EQ(m_Counter->Count, 3) << "a click without a move moves nothing";
}
} // namespace
