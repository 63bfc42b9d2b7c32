/*
 * Lays out, paints and tracks the mouse over a row of sections. Positions are not stored:
 * SectionRect adds up the widths each time, and painting and hit testing both build on it. A left
 * press starts either a drag, held in m_Tracking, or a click, held in m_Pressed, with -1 meaning
 * none. Moving reports the width a drag would give, and the release applies it or reports the
 * click.
 */
#include "vcl/HeaderControl.h"

#include "win32/GdiPaint.h"
#include "win32/GdiText.h"

#include <algorithm>

namespace vcl
{
void THeaderSection::SetWidth(int a_Value)
{
    m_Width = std::max(0, a_Value);
    // A section has no header until AddSection sets it.
    if (m_Header != nullptr)
    {
        m_Header->Invalidate();
    }
}

THeaderControl::THeaderControl(TComponent* a_Owner) : TCustomControl(a_Owner)
{
    SetBounds(Left(), Top(), 100, 17);
}

THeaderControl::~THeaderControl() noexcept(false) = default;

THeaderSection* THeaderControl::Sections(int a_Index) const
{
    return a_Index >= 0 && a_Index < SectionCount() ? m_Sections[static_cast<size_t>(a_Index)].get()
                                                    : nullptr;
}

THeaderSection& THeaderControl::AddSection()
{
    auto section = std::make_unique<THeaderSection>();
    section->m_Header = this;
    // The count before the append is the new section's position. It stays right because sections
    // are only appended or cleared all together.
    section->m_Index = SectionCount();
    m_Sections.push_back(std::move(section));
    Invalidate();
    return *m_Sections.back();
}

void THeaderControl::ClearSections()
{
    m_Sections.clear();
    // Both indexes would otherwise point at sections that are gone, and MouseUp uses them without
    // a further check.
    m_Pressed = -1;
    m_Tracking = -1;
    Invalidate();
}

// With widths 50, 30 and 20, index 2 gives left 80 and right 100. An index past the end gives an
// empty strip at 100.
RECT THeaderControl::SectionRect(int a_Index) const
{
    int left = 0;
    for (int index = 0; index < a_Index && index < SectionCount(); ++index)
    {
        left += Sections(index)->Width();
    }
    const int width = Sections(a_Index) != nullptr ? Sections(a_Index)->Width() : 0;
    return RECT{left, 0, left + width, Height()};
}

void THeaderControl::Paint()
{
    Canvas().Brush().Color = clBtnFace;
    Canvas().FillRect(ClientRect());
    for (int index = 0; index < SectionCount(); ++index)
    {
        THeaderSection& section = *Sections(index);
        RECT rect = SectionRect(index);
        const bool pressed = index == m_Pressed;
        // An owner-drawn section without a handler falls through to the standard button and text.
        if (section.Style == THeaderSectionStyle::hsOwnerDraw && OnDrawSection)
        {
            OnDrawSection(this, section, rect, pressed);
            continue;
        }
        DrawFrameControl(Canvas().Handle(), &rect, DFC_BUTTON, DFCS_BUTTONPUSH | (pressed ? DFCS_PUSHED : 0));
        Canvas().Font().Assign(Font());
        // A clear brush lets the button face show behind the text; solid is put back below so that
        // the next section's handler does not inherit it.
        Canvas().Brush().Style = TBrushStyle::bsClear;
        RECT text{rect.left + 4, rect.top, rect.right - 4, rect.bottom};
        DrawTextA(Canvas().Handle(), section.Text.c_str(), static_cast<int>(section.Text.size()), &text,
                  DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
        Canvas().Brush().Style = TBrushStyle::bsSolid;
    }
}

int THeaderControl::EdgeAt(int a_X) const
{
    for (int index = 0; index < SectionCount(); ++index)
    {
        const int right = SectionRect(index).right;
        // For an edge at 50 this accepts x from 48 to 52. Where edges lie close together, the
        // leftmost section wins.
        if (right - 3 < a_X && a_X < right + 3)
        {
            return index;
        }
    }
    return -1;
}

int THeaderControl::SectionAt(int a_X) const
{
    for (int index = 0; index < SectionCount(); ++index)
    {
        const RECT rect = SectionRect(index);
        // The right bound is exclusive, so x = 50 between two sections belongs to the second, and
        // a section of width 0 is never hit.
        if (rect.left <= a_X && a_X < rect.right)
        {
            return index;
        }
    }
    return -1;
}

void THeaderControl::MouseDown(TMouseButton a_Button, TShiftState a_Shift, int a_X, int a_Y)
{
    TCustomControl::MouseDown(a_Button, a_Shift, a_X, a_Y);
    if (a_Button != TMouseButton::mbLeft)
    {
        return;
    }
    // Edges are tested before sections, so a press near an edge starts a drag and never counts as
    // a click.
    m_Tracking = EdgeAt(a_X);
    if (m_Tracking != -1)
    {
        if (OnSectionTrack)
        {
            OnSectionTrack(this, *Sections(m_Tracking), Sections(m_Tracking)->Width(),
                           TSectionTrackState::tsTrackBegin);
        }
        return;
    }
    m_Pressed = SectionAt(a_X);
    Invalidate();
}

void THeaderControl::MouseMove(TShiftState a_Shift, int a_X, int a_Y)
{
    TCustomControl::MouseMove(a_Shift, a_X, a_Y);
    SetCursor(m_Tracking != -1 || EdgeAt(a_X) != -1 ? crHSplit : crDefault);
    if (m_Tracking != -1 && OnSectionTrack)
    {
        // With the section's left at 50 and the mouse at 130 the width reported is 80. The section
        // keeps its old width until the button is released.
        const int width = std::max(0, a_X - SectionRect(m_Tracking).left);
        OnSectionTrack(this, *Sections(m_Tracking), width, TSectionTrackState::tsTrackMove);
    }
}

void THeaderControl::MouseUp(TMouseButton a_Button, TShiftState a_Shift, int a_X, int a_Y)
{
    TCustomControl::MouseUp(a_Button, a_Shift, a_X, a_Y);
    if (a_Button != TMouseButton::mbLeft)
    {
        return;
    }
    if (m_Tracking != -1)
    {
        THeaderSection& section = *Sections(m_Tracking);
        // The drag is over before the handlers run, so a mouse move that arrives during one is not
        // reported as tracking.
        m_Tracking = -1;
        // SetWidth turns a release left of the section's start into width 0, and the events below
        // report that stored width.
        section.SetWidth(a_X - SectionRect(section.Index()).left);
        if (OnSectionTrack)
        {
            OnSectionTrack(this, section, section.Width(), TSectionTrackState::tsTrackEnd);
        }
        if (OnSectionResize)
        {
            OnSectionResize(this, section);
        }
        return;
    }
    const int pressed = m_Pressed;
    m_Pressed = -1;
    Invalidate();
    // A click needs the release over the section that was pressed and within the control's height.
    // The test against -1 matters because SectionAt also gives -1 outside the sections, and the
    // two would match.
    if (pressed != -1 && pressed == SectionAt(a_X) && a_Y >= 0 && a_Y < Height() && OnSectionClick)
    {
        OnSectionClick(this, *Sections(pressed));
    }
}
} // namespace vcl
