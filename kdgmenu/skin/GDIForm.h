#pragma once
// A form whose window can be cut to the shape of a picture and which, when it is not
// the main form, paints the main form's image as its own background, so that a dialog
// seems to float over the main screen. It owns its region picture; a region it cut
// belongs to the window.

#include "WexForm.h"
#include "WexLinkedGraphic.h"

class TGDIForm : public TWexForm
{
public:
    // Double buffered, not transparent, a plain rectangular window.
    explicit TGDIForm(vcl::TComponent* a_Owner);
    ~TGDIForm() noexcept(false) override;

    TWexLinkedGraphic& RegionLink() { return m_RegionLink; }
    // The region picture copies a_Value; its change cuts the window again.
    void SetRegionLink(const TWexLinkedGraphic& a_Value);
    bool Transparent() const { return m_Transparent; }
    // On a change: store, cut the window again, repaint.
    void SetTransparent(bool a_Value);
    vcl::TColor TransparentColor() const { return m_TransparentColor; }
    void SetTransparentColor(vcl::TColor a_Color);

    // Outside design mode every form of the screen repaints.
    virtual void InvalidateAllForms();

protected:
    // The main form's image under this form, then the form's own painting.
    void Paint() override;
    // Moving, sizing and scrolling repaint every form first.
    void WndProc(vcl::TMessage& a_Message) override;

private:
    void RegionGraphicChanged(vcl::TObject* a_Sender);
    // Transparent with a region picture: the window is cut to the picture's pixels
    // that are not TransparentColor; otherwise it gets its whole rectangle back.
    void UpdateRegion();

    TWexLinkedGraphic m_RegionLink;
    bool m_Transparent = false;
    vcl::TColor m_TransparentColor = 0;
};
