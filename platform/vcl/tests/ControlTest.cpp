/*
 * Drives controls without a form or a message loop, by performing messages on them directly and by
 * changing their properties. TProbe stands in for a real control and records its clicks and the
 * messages that reach its own procedure, which the tests compare with what they sent. The later
 * tests cover the links between parents, children and owners, including who deletes whom when one
 * of them goes.
 */
#include "vcl/WinControl.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using namespace vcl;

// Counts its clicks and records the messages its own procedure handled.
class TProbe : public TControl
{
public:
    using TControl::TControl;
    void Click() override
    {
        ++Clicks;
        TControl::Click();
    }
    int Clicks = 0;
    std::vector<UINT> Handled;

protected:
    void WndProc(TMessage& a_Message) override
    {
        // Recorded before the base handles it, so a message counts here once it gets past a
        // procedure chained in front.
        Handled.push_back(a_Message.Msg);
        TControl::WndProc(a_Message);
    }
};

struct ReleaseCase
{
    int X;
    int Y;
    bool Clicks;
};

TEST(Control, LeftReleaseClicksOnTheControlUpToItsRightAndBottomEdges)
{
    // Points are relative to the control, so its position of 10, 20 plays no part. The size itself
    // still counts as inside: with a width of 175, x = 175 clicks and x = 176 does not.
    for (const ReleaseCase& c :
         {ReleaseCase{0, 0, true}, ReleaseCase{175, 67, true}, ReleaseCase{176, 0, false},
          ReleaseCase{0, 68, false}, ReleaseCase{-1, 10, false}})
    {
        TProbe probe(nullptr);
        probe.SetBounds(10, 20, 175, 67);
        probe.Perform(WM_LBUTTONDOWN, MK_LBUTTON, PointToLParam(5, 5));
        probe.Perform(WM_LBUTTONUP, 0, PointToLParam(c.X, c.Y));
        EXPECT_EQ(probe.Clicks, c.Clicks ? 1 : 0) << c.X << ", " << c.Y;
    }
}

TEST(Control, ReleaseWithoutPressOrWithoutClickEventsDoesNotClick)
{
    TProbe probe(nullptr);
    probe.SetBounds(0, 0, 10, 10);
    // A click needs a left press before the left release. Neither a lone release nor a
    // right-button pair may count.
    probe.Perform(WM_LBUTTONUP, 0, PointToLParam(1, 1));
    probe.Perform(WM_RBUTTONDOWN, MK_RBUTTON, PointToLParam(1, 1));
    probe.Perform(WM_RBUTTONUP, 0, PointToLParam(1, 1));
    // Without csClickEvents even a complete left press and release stays silent.
    probe.SetControlStyle(probe.ControlStyle() & ~csClickEvents);
    probe.Perform(WM_LBUTTONDOWN, MK_LBUTTON, PointToLParam(1, 1));
    probe.Perform(WM_LBUTTONUP, 0, PointToLParam(1, 1));
    EXPECT_EQ(probe.Clicks, 0);
}

TEST(Control, ChainedProcedureSeesMessagesFirstAndCanBePutBack)
{
    TProbe probe(nullptr);
    std::vector<UINT> seen;
    // The old procedure is kept both for the chained one to call and for putting back. The lambda
    // captures it by reference, so it must live as long as the lambda is installed.
    const TWndMethod previous = probe.WindowProc();
    probe.SetWindowProc(
        [&](TMessage& a_Message)
        {
            seen.push_back(a_Message.Msg);
            previous(a_Message);
            if (a_Message.Msg == CM_HITTEST)
            {
                // Set after the previous procedure has run, so 7 replaces its answer of 1.
                a_Message.Result = 7;
            }
        });

    EXPECT_EQ(probe.Perform(CM_HITTEST, 0, PointToLParam(1, 1)), 7);
    probe.SetWindowProc(previous);
    EXPECT_EQ(probe.Perform(CM_HITTEST, 0, PointToLParam(1, 1)), 1);

    EXPECT_EQ(seen, std::vector<UINT>{CM_HITTEST});
    // The probe handled both hit tests, while the chained procedure saw only the one performed
    // before it was taken out.
    EXPECT_EQ(probe.Handled, (std::vector<UINT>{CM_HITTEST, CM_HITTEST}));
}

TEST(Control, ChangesPerformTheirNoticeOnlyWhenTheValueChanges)
{
    TProbe probe(nullptr);
    // A new control is already visible and enabled with an empty caption, so these calls change
    // nothing and perform no message.
    probe.SetVisible(true);
    probe.SetEnabled(true);
    probe.SetCaption("");
    EXPECT_TRUE(probe.Handled.empty());

    probe.SetVisible(false);
    probe.SetEnabled(false);
    probe.SetCaption("OK");

    EXPECT_EQ(probe.Handled, (std::vector<UINT>{CM_VISIBLECHANGED, CM_ENABLEDCHANGED, CM_TEXTCHANGED}));
    EXPECT_EQ(probe.Caption(), "OK");
}

TEST(Control, ParentListsItsChildrenAndShowingFollowsTheParents)
{
    TWinControl form(nullptr);
    TWinControl panel(nullptr);
    auto* button = new TProbe(nullptr);
    panel.SetParent(&form);
    button->SetParent(&panel);

    EXPECT_EQ(panel.ControlCount(), 1);
    EXPECT_EQ(panel.Controls(0), button);
    // An index past the last child gives null.
    EXPECT_EQ(panel.Controls(1), nullptr);
    EXPECT_TRUE(button->Showing());
    // The button is two levels below the form and its own Visible is untouched, yet hiding the
    // form is enough to stop it showing.
    form.SetVisible(false);
    EXPECT_FALSE(button->Showing());

    // Taking a new parent also removes the button from the old parent's list.
    button->SetParent(&form);
    EXPECT_EQ(panel.ControlCount(), 0);
    EXPECT_EQ(form.ControlCount(), 2);
    // A parent deletes its children, and the panel is a local variable, so it is taken out of the
    // form. The button stays behind and goes with the form.
    panel.SetParent(nullptr);
}

TEST(Control, WindowedControlDestroysItsChildrenAndTheyLeaveTheirOwner)
{
    TComponent owner(nullptr);
    auto* panel = new TWinControl(nullptr);
    // The child has both an owner and a parent. When the parent deletes it, it must leave the
    // owner's list too, or the owner would later delete it a second time.
    auto* child = new TProbe(&owner);
    child->SetParent(panel);

    delete panel;

    EXPECT_EQ(owner.ComponentCount(), 0);
}

TEST(Control, DestroyedChildLeavesItsParent)
{
    TWinControl panel(nullptr);
    auto* child = new TProbe(nullptr);
    child->SetParent(&panel);

    delete child;

    EXPECT_EQ(panel.ControlCount(), 0);
}
} // namespace
