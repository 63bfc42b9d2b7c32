// The skinned button's hint: answered only by the hovered button, drawn by a control
// placed on the definition's form and kept inside it, and its failure texts.

#include "AnimationTestSupport.h"
#include "GDIButtonTestSupport.h"
#include "GDIHintWindow.h"

#include "vcl/DataModule.h"

#include "win32/Window.h"

namespace
{
using skin_testing::FailureOf;
using skin_testing::GDIButtonTest;

TEST_F(GDIButtonTest, OnlyTheHoveredButtonAnswersHintsWithItsDefinition)
{
    TGDIButtonDefinition* definition = MakeDefinition();
    TGDIButton* button = MakeButton(10, 10);
    button->SetDefinition(definition);
    vcl::TApplicationEvents* events = nullptr;
    // The button owns its event component without naming it here, so it is looked up by type among
    // the button's components.
    for (int index = 0; index < button->ComponentCount(); ++index)
        if (auto* found = dynamic_cast<vcl::TApplicationEvents*>(button->Components(index)))
            events = found;
    ASSERT_NE(events, nullptr);
    EXPECT_FALSE(events->OnShowHint());
    button->Perform(vcl::CM_MOUSEENTER, 0, 0);
    // The handler is set on entering and removed on leaving, so buttons without the mouse have
    // nothing to answer with. ASSERT stops the test before an unset handler is called.
    ASSERT_TRUE(events->OnShowHint());
    std::string text = "Start";
    bool canShow = true;
    vcl::THintInfo info;
    EXPECT_FALSE(events->DoShowHint(text, canShow, info)) << "no other handler sees this hint";
    EXPECT_EQ(info.HintWindowClass, &vcl::MakeHintWindow<TGDIHintWindow>);
    // The definition travels as the hint data; the hint window later gets its form from it.
    EXPECT_EQ(info.HintData, definition);
    button->Perform(vcl::CM_MOUSELEAVE, 0, 0);
    EXPECT_FALSE(events->OnShowHint());
}

TEST_F(GDIButtonTest, TheHintIsPlacedOnTheDefinitionsFormTwentyPixelsInside)
{
    TGDIButtonDefinition* definition = MakeDefinition();
    MakeButton(10, 10)->SetDefinition(definition);
    m_Form->Show();
    // A local without an owner, so it is destroyed before TearDown deletes the form on which its
    // hint is placed.
    TGDIHintWindow window(nullptr);
    const RECT size = window.CalcHintRect(200, "Start the game", definition);
    EXPECT_EQ(size.left, 0);
    EXPECT_GT(size.right, 6);
    EXPECT_GT(size.bottom, 2);
    // Asks for the corner (380, 290) on a 400 x 300 form. The hint is pushed back until its right
    // edge is at 380 and its bottom at 280.
    window.ActivateHintData({380, 290, 380 + size.right, 290 + size.bottom}, "Start the game", definition);
    TGDIHint* hint = window.Hint();
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->Parent(), m_Form);
    // The last control in the list is the frontmost one.
    EXPECT_EQ(m_Form->Controls(m_Form->ControlCount() - 1), hint) << "in front";
    EXPECT_EQ(hint->Left() + hint->Width(), m_Form->Width() - 20);
    EXPECT_EQ(hint->Top() + hint->Height(), m_Form->Height() - 20);
    EXPECT_EQ(hint->Height(), size.bottom + 4);
    EXPECT_EQ(hint->Caption(), "Start the game");
    EXPECT_EQ(window.Width(), 0) << "the platform's hint window has no size";
    Pump();

    // Hiding alone does not free the hint; the next message check notices the hidden window, and a
    // blank message is enough for that.
    ShowWindow(window.Handle(), SW_HIDE);
    MSG message{};
    window.IsHintMsg(message);
    EXPECT_EQ(window.Hint(), nullptr) << "a hidden hint window frees its hint";
}

TEST_F(GDIButtonTest, AHintWithoutAFormOrFromAStrangerFails)
{
    auto* module = new vcl::TDataModule(m_Form);
    // Owned by a data module instead of a form, so there is no form to put the hint on.
    TGDIButtonDefinition definition(module);
    TGDIHintWindow window(nullptr);
    EXPECT_EQ(FailureOf([&] { window.CalcHintRect(200, "x", &definition); }),
              "TGDIHintWindow.GetFormData: Could not acquire the form for the Hint");
    // The form is a valid component but not a hint window, which the constructor refuses as an
    // owner.
    EXPECT_EQ(FailureOf([&] { TGDIHint stray(m_Form); }),
              "TGDIHint.Create: Object has wrong owner, it must be created by a TGDIHintWindow class.");
}
} // namespace
