#pragma once
// The older skinned button: an owner-drawn push button with a window of its own,
// shaped by its definition's region and drawn with the definition's picture for its
// state and its caption on top. While the mouse is over it, it answers the
// application's hint requests with a picture hint. The definition it only refers to,
// listed there while it is set; its window region is the window's.

#include "WexGraphicDefinition.h"

#include "vcl/Button.h"
#include "vcl/Forms.h"
#include "vcl/NotifyEvent.h"

class TWexGraphicButton : public vcl::TButton
{
public:
    // DisabledFontColor $00C0C0C0, state wgsUp.
    explicit TWexGraphicButton(vcl::TComponent* a_Owner);
    // Unregisters from the definition and gives the application its hint handler back.
    ~TWexGraphicButton() noexcept(false) override;

    TWexGraphicDef* Definition() const { return m_Definition; }
    // Unregister from the old definition, store, register with the new one.
    void SetDefinition(TWexGraphicDef* a_Value);
    vcl::TColor DisabledFontColor() const { return m_DisabledFontColor; }
    // Store and repaint on a change.
    void SetDisabledFontColor(vcl::TColor a_Value);
    bool WordWrap() const { return m_WordWrap; }
    void SetWordWrap(bool a_Value);
    TWexGraphicState State() const { return m_State; }
    bool MouseInside() const { return m_MouseInside; }
    void SetOnMouseEnter(vcl::TNotifyEvent a_Event) { m_OnMouseEnter = a_Event; }
    void SetOnMouseLeave(vcl::TNotifyEvent a_Event) { m_OnMouseLeave = a_Event; }

    // The parent's area under the button (erased first), then the button's window.
    void Invalidate() override;
    // The show-hint handler while the mouse is inside: a definition with a hint
    // picture shows the hint in a TWexGraphicHintWindow with the definition as data.
    virtual void GetHintInfo(std::string& a_HintStr, bool& a_CanShow, vcl::THintInfo& a_HintInfo);

protected:
    // Owner-drawn; a transparent definition makes the window transparent and lets the
    // parent paint under its children.
    void CreateParams(TCreateParams& a_Params) override;
    // Without a definition a plain push-button frame; else the state's picture and the
    // caption in the definition's caption rectangle.
    void DrawItem(const vcl::DRAWITEMSTRUCT& a_Item) override;
    // The current state's own picture (no fallback to the up picture); null without a
    // definition.
    virtual vcl::TGraphic* GetStatePicture();
    // The definition's notices, mouse enter and leave, the region of a new window.
    void WndProc(vcl::TMessage& a_Message) override;

private:
    // The state from the owner-draw flags and the mouse; a change is told to the
    // definition before it is stored.
    void UpdateState(UINT a_ItemState);
    // A copy of the definition's region becomes the window's (not in design mode).
    void ApplyRegion();
    void Reshape();
    void Detach();
    void MouseEnter();
    void MouseLeave();
    bool Designing() const;

    std::unique_ptr<vcl::TCanvas> m_Canvas;
    TWexGraphicDef* m_Definition = nullptr;
    vcl::TColor m_DisabledFontColor = 0x00C0C0C0;
    bool m_MouseInside = false;
    TWexGraphicState m_State = wgsUp;
    vcl::TNotifyEvent m_OnMouseEnter;
    vcl::TNotifyEvent m_OnMouseLeave;
    vcl::TShowHintEvent m_SavedShowHint;
    bool m_WordWrap = false;
};
