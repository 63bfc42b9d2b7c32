/*
 * Replaces the platform's pop-up hint by a control drawn on the form itself. CalcHintRect and
 * ActivateHintData both run GetFormData before NeededHint, and this order matters because the
 * TGDIHint constructor takes its parent from the window's form. ActivateHintData hands over the
 * definition, then ActivateHint places the control and activates the platform's window. The
 * control is freed when the form changes, when IsHintMsg finds the window hidden, and when the
 * window is destroyed.
 */
#include "GDIHintWindow.h"

#include "GDIPaint.h"

#include "vcl/SysUtils.h"

#include "win32/GdiText.h"
#include "win32/Window.h"

#include <algorithm>

namespace
{
constexpr vcl::TColor PALE_YELLOW = 0x00D0FFFF;
constexpr int FORM_MARGIN = 20;
constexpr UINT HINT_TEXT_FLAGS = DT_WORDBREAK | DT_NOPREFIX;
} // namespace

TGDIHint::TGDIHint(vcl::TComponent* a_Owner) : vcl::TGraphicControl(a_Owner)
{
    auto* window = dynamic_cast<TGDIHintWindow*>(a_Owner);
    VCL_ASSERT(window != nullptr,
               ClassName() +
                   ".Create: Object has wrong owner, it must be created by a TGDIHintWindow class.");
    m_Form = window->Form();
    SetParent(m_Form);
}

RECT TGDIHint::CalcHintRect(int a_MaxWidth, const std::string& a_Hint, vcl::TObject* a_Data)
{
    auto* definition = dynamic_cast<TGDIButtonDefinition*>(a_Data);
    VCL_ASSERT(definition != nullptr, "Assertion failure");
    const vcl::TGraphic& picture = definition->GetGraphic(TGDIButtonDefinition::HINT_LINK);
    // A picture's width wins over a_MaxWidth: with a picture 150 wide and a limit of 300 the text
    // breaks at 150. The height starts at 0 and is filled in by DT_CALCRECT.
    RECT rect{0, 0, picture.Empty() ? a_MaxWidth : picture.Width(), 0};
    // The tiny DIB only supplies a canvas with the hint font; DT_CALCRECT measures without
    // drawing.
    vcl::TDIB measure;
    measure.SetSize(1, 1, 32);
    measure.Canvas().Font().Assign(definition->HintFont());
    DrawTextA(measure.Canvas().Handle(), a_Hint.c_str(), static_cast<int>(a_Hint.size()), &rect,
              DT_CALCRECT | HINT_TEXT_FLAGS);
    // Room around the text: a measured 100 x 13 becomes 106 x 15, and Place later adds 4 more to
    // the height.
    rect.right += 6;
    rect.bottom += 2;
    return rect;
}

void TGDIHint::Place(RECT a_Rect, const std::string& a_Hint)
{
    // SetCaption below can bring CM_TEXTCHANGED to WndProc, which would then size the hint to its
    // text; the flag keeps the size taken from a_Rect.
    m_Placing = true;
    // From screen to form coordinates: x 500 on a form whose Left is 300 becomes 200.
    OffsetRect(&a_Rect, -m_Form->Left(), -m_Form->Top());
    SetCaption(a_Hint);
    a_Rect.bottom += 4;
    // An overhanging hint is shifted, not shrunk. On a form 400 high the limit is 380, so a bottom
    // of 395 moves the hint up by 15.
    if (a_Rect.bottom > m_Form->Height() - FORM_MARGIN)
        OffsetRect(&a_Rect, 0, m_Form->Height() - FORM_MARGIN - a_Rect.bottom);
    if (a_Rect.right > m_Form->Width() - FORM_MARGIN)
        OffsetRect(&a_Rect, m_Form->Width() - FORM_MARGIN - a_Rect.right, 0);
    const int width = a_Rect.right - a_Rect.left;
    const int height = a_Rect.bottom - a_Rect.top;
    // The clamp to zero comes after the shifts, so a hint too large for the form keeps its top
    // left corner in view and runs over on the right or at the bottom.
    SetBounds(std::max(0, static_cast<int>(a_Rect.left)), std::max(0, static_cast<int>(a_Rect.top)), width,
              height);
    // Joining the parent again puts the hint in front of its other controls.
    SetParent(nullptr);
    SetParent(m_Form);
    Invalidate();
    m_Placing = false;
}

void TGDIHint::WndProc(vcl::TMessage& a_Message)
{
    vcl::TGraphicControl::WndProc(a_Message);
    if (a_Message.Msg != vcl::CM_TEXTCHANGED || m_Placing)
        return;
    const SIZE text = Canvas().TextExtent(Caption());
    SetBounds(Left(), Top(), text.cx + 6, text.cy + 4);
}

void TGDIHint::Paint()
{
    // The definition arrives only through SetDefinition, so a hint activated without one paints
    // nothing.
    if (m_Definition == nullptr)
        return;
    vcl::TGraphic& link = m_Definition->GetGraphic(TGDIButtonDefinition::HINT_LINK);
    vcl::TDIB* picture = PaintableDIB(link);
    const RECT client = ClientRect();
    if (picture == nullptr || picture->Empty())
    {
        if (link.Empty())
        {
            Canvas().Brush().Style = vcl::TBrushStyle::bsSolid;
            Canvas().Brush().Color = PALE_YELLOW;
            Canvas().Rectangle(client.left, client.top, client.right, client.bottom);
        }
        else
            link.Draw(Canvas(), {0, 0, link.Width(), link.Height()});
    }
    else if (picture->Transparent() || m_Definition->Translucent())
    {
        vcl::TDIB buffer;
        buffer.SetSize(picture->Width(), picture->Height(), 32);
        // The buffer is only as large as the picture, so the blended area is the smaller of
        // picture and control in each direction.
        const RECT area{0, 0, std::min(picture->Width(), Width()), std::min(picture->Height(), Height())};
        PaintBlended(Canvas(), area, buffer, *picture, m_Definition->Translucent(),
                     m_Definition->TranslucencyFactor());
    }
    else
        Canvas().Draw(0, 0, *picture);
    Canvas().Font().Assign(m_Definition->HintFont());
    // A clear brush keeps the picture visible behind the letters.
    Canvas().Brush().Style = vcl::TBrushStyle::bsClear;
    RECT text{client.left + 2, client.top + 2, client.right, client.bottom};
    DrawTextA(Canvas().Handle(), Caption().c_str(), static_cast<int>(Caption().size()), &text,
              HINT_TEXT_FLAGS);
}

TGDIHintWindow::~TGDIHintWindow() noexcept(false)
{
    delete m_Hint;
}

RECT TGDIHintWindow::CalcHintRect(int a_MaxWidth, const std::string& a_Hint, vcl::TObject* a_Data)
{
    GetFormData(a_Data);
    return NeededHint().CalcHintRect(a_MaxWidth, a_Hint, a_Data);
}

void TGDIHintWindow::ActivateHintData(const RECT& a_Rect, const std::string& a_Hint, vcl::TObject* a_Data)
{
    GetFormData(a_Data);
    NeededHint().SetDefinition(dynamic_cast<TGDIButtonDefinition*>(a_Data));
    ActivateHint(a_Rect, a_Hint);
}

void TGDIHintWindow::ActivateHint(const RECT& a_Rect, const std::string& a_Hint)
{
    NeededHint().Place(a_Rect, a_Hint);
    vcl::THintWindow::ActivateHint({a_Rect.left, a_Rect.top, a_Rect.left, a_Rect.top}, a_Hint);
}

bool TGDIHintWindow::IsHintMsg(const MSG& a_Message)
{
    const bool answer = vcl::THintWindow::IsHintMsg(a_Message);
    // Tested after the platform's call, so that a window hidden during that call gives up its hint
    // at once.
    if (HandleAllocated() && !IsWindowVisible(Handle()))
    {
        delete m_Hint;
        m_Hint = nullptr;
    }
    return answer;
}

void TGDIHintWindow::Notification(vcl::TComponent* a_Component, vcl::TOperation a_Operation)
{
    vcl::THintWindow::Notification(a_Component, a_Operation);
    // Whoever frees the hint, the pointer is dropped here, so that no later delete in this class
    // hits it a second time.
    if (a_Operation == vcl::TOperation::opRemove && a_Component == m_Hint)
        m_Hint = nullptr;
}

void TGDIHintWindow::GetFormData(vcl::TObject* a_Data)
{
    auto* definition = dynamic_cast<TGDIButtonDefinition*>(a_Data);
    auto* control = definition != nullptr ? dynamic_cast<vcl::TControl*>(definition->Owner()) : nullptr;
    vcl::TForm* form = control != nullptr ? vcl::GetParentForm(control) : nullptr;
    // The definition's owner may itself be a form; it then serves when no parent form was found.
    if (form == nullptr)
        form = dynamic_cast<vcl::TForm*>(control);
    VCL_ASSERT(form != nullptr, ClassName() + ".GetFormData: Could not acquire the form for the Hint");
    // A hint keeps the form it was built for as its parent, so another form needs a new one.
    if (form != m_Form)
    {
        delete m_Hint;
        m_Hint = nullptr;
    }
    m_Form = form;
}

TGDIHint& TGDIHintWindow::NeededHint()
{
    if (m_Hint == nullptr)
        m_Hint = new TGDIHint(this);
    return *m_Hint;
}
