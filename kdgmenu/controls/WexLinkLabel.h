#pragma once
// TWexCustomLinkLabel: a label that looks and acts like a hyperlink: its caption
// underlined in blue under a hand cursor, drawn again in HoverFont (underlined red at
// first) while the mouse is over it, with mouse-enter and mouse-leave events. The
// hover drawing goes straight onto the parent's window and lasts until the next
// repaint, which uses Font. The label owns HoverFont. TWexLinkLabel publishes it.

#include "vcl/Label.h"

#include <memory>

class TWexCustomLinkLabel : public vcl::TCustomLabel
{
public:
    explicit TWexCustomLinkLabel(vcl::TComponent* a_Owner);
    ~TWexCustomLinkLabel() noexcept(false) override;

    vcl::TFont& HoverFont() { return *m_HoverFont; }
    // Copies a_Value's attributes; the label keeps its own font.
    void SetHoverFont(const vcl::TFont& a_Value) { m_HoverFont->Assign(a_Value); }

    void SetOnMouseEnter(vcl::TNotifyEvent a_Event) { m_OnMouseEnter = a_Event; }
    void SetOnMouseLeave(vcl::TNotifyEvent a_Event) { m_OnMouseLeave = a_Event; }

protected:
    // Fire OnMouseEnter and OnMouseLeave.
    virtual void DoMouseEnter();
    virtual void DoMouseLeave();
    // Entering draws the caption in HoverFont, leaving in Font.
    void WndProc(vcl::TMessage& a_Message) override;
    // Draws in the hover drawing's font while one runs.
    void DoDrawText(RECT& a_Rect, UINT a_Flags) override;

private:
    // Draws the label as it paints, its text in a_Font, directly on the parent's window.
    void DrawWithFont(const vcl::TFont& a_Font);

    std::unique_ptr<vcl::TFont> m_HoverFont;
    const vcl::TFont* m_DrawFont = nullptr; // set while DrawWithFont runs
    vcl::TNotifyEvent m_OnMouseEnter;
    vcl::TNotifyEvent m_OnMouseLeave;
};

class TWexLinkLabel : public TWexCustomLinkLabel
{
public:
    using TWexCustomLinkLabel::TWexCustomLinkLabel;
};
