#pragma once
// The panel: a windowed container that fills itself with its colour, frames itself
// with an outer and an inner bevel and shows its caption in the middle.

#include "vcl/CustomControl.h"
#include "vcl/TextAlignment.h"

namespace vcl
{
enum class TPanelBevel
{
    bvNone,
    bvLowered,
    bvRaised,
};

class TCustomPanel : public TCustomControl
{
public:
    explicit TCustomPanel(TComponent* a_Owner);
    ~TCustomPanel() noexcept(false) override;

    TPanelBevel BevelOuter() const { return m_BevelOuter; }
    void SetBevelOuter(TPanelBevel a_Value);
    TPanelBevel BevelInner() const { return m_BevelInner; }
    void SetBevelInner(TPanelBevel a_Value);
    // The width of each bevel in pixels.
    int BevelWidth() const { return m_BevelWidth; }
    void SetBevelWidth(int a_Value);
    TAlignment Alignment() const { return m_Alignment; }
    void SetAlignment(TAlignment a_Value);
    // An etched line (shadow over highlight) along the top edge, over the bevels.
    bool TopLine() const { return m_TopLine; }
    void SetTopLine(bool a_Value);

protected:
    // The colour, the outer bevel, the inner bevel inside it, then the caption on one
    // line, vertically centred inside the bevels.
    void Paint() override;
    // The caption repaints the panel.
    void WndProc(TMessage& a_Message) override;

private:
    // A raised (lowered) frame of the bevel width inside a_Rect, which shrinks by it.
    void DrawBevel(RECT& a_Rect, TPanelBevel a_Bevel);

    TPanelBevel m_BevelOuter = TPanelBevel::bvRaised;
    TPanelBevel m_BevelInner = TPanelBevel::bvNone;
    int m_BevelWidth = 1;
    TAlignment m_Alignment = TAlignment::taCenter;
    bool m_TopLine = false;
};

class TPanel : public TCustomPanel
{
public:
    using TCustomPanel::TCustomPanel;
};
} // namespace vcl
