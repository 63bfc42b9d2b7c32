#pragma once
// The header control: a strip of sections side by side, each with a width and a text or
// drawn by its owner. A click on a section reports it; dragging a section's right edge
// reports the tracking and, on release, the new width. The control owns its sections.

#include "vcl/CustomControl.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vcl
{
class THeaderControl;

enum class THeaderSectionStyle
{
    hsText,
    hsOwnerDraw,
};

enum class TSectionTrackState
{
    tsTrackBegin,
    tsTrackMove,
    tsTrackEnd,
};

class THeaderSection : public TObject
{
public:
    std::string Text;
    THeaderSectionStyle Style = THeaderSectionStyle::hsText;
    int Width() const { return m_Width; }
    // Never below 0; the header repaints.
    void SetWidth(int a_Value);
    int Index() const { return m_Index; }

private:
    friend class THeaderControl;
    THeaderControl* m_Header = nullptr;
    int m_Width = 50;
    int m_Index = 0;
};

using TDrawSectionEvent = std::function<void(THeaderControl* a_Header, THeaderSection& a_Section,
                                             const RECT& a_Rect, bool a_Pressed)>;
using TSectionNotifyEvent = std::function<void(THeaderControl* a_Header, THeaderSection& a_Section)>;
using TSectionTrackEvent = std::function<void(THeaderControl* a_Header, THeaderSection& a_Section,
                                              int a_Width, TSectionTrackState a_State)>;

class THeaderControl : public TCustomControl
{
public:
    // 17 high.
    explicit THeaderControl(TComponent* a_Owner);
    ~THeaderControl() noexcept(false) override;

    int SectionCount() const { return static_cast<int>(m_Sections.size()); }
    // Null outside 0 .. SectionCount() - 1.
    THeaderSection* Sections(int a_Index) const;
    THeaderSection& AddSection();
    void ClearSections();
    // The section's place: the widths of those before it, the control's height.
    RECT SectionRect(int a_Index) const;

    TDrawSectionEvent OnDrawSection;
    TSectionNotifyEvent OnSectionClick;
    TSectionNotifyEvent OnSectionResize;
    TSectionTrackEvent OnSectionTrack;

protected:
    void Paint() override;
    void MouseDown(TMouseButton a_Button, TShiftState a_Shift, int a_X, int a_Y) override;
    void MouseMove(TShiftState a_Shift, int a_X, int a_Y) override;
    void MouseUp(TMouseButton a_Button, TShiftState a_Shift, int a_X, int a_Y) override;

private:
    // The section whose right edge is within 2 pixels of x; -1 when none.
    int EdgeAt(int a_X) const;
    int SectionAt(int a_X) const;

    std::vector<std::unique_ptr<THeaderSection>> m_Sections;
    int m_Pressed = -1;
    int m_Tracking = -1;
};
} // namespace vcl
