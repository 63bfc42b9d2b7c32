#pragma once
// The definition of the skinned push button: five state pictures, a hint picture and
// a click-region picture, the size, caption fonts, placement and transparency that
// any number of buttons share. It owns its links, fonts and caption rectangle; the
// buttons it only lists, and tells them of every change by a message performed on
// each, the last registered first.

#include "WexLinkedGraphic.h"

#include "vcl/Component.h"
#include "vcl/Control.h"
#include "vcl/Dib.h"
#include "vcl/Font.h"
#include "vcl/TextAlignment.h"

#include <array>
#include <functional>
#include <memory>
#include <vector>

// The notifications a definition performs on its buttons (both parameters 0 unless
// stated).
constexpr UINT GDM_TRANSPARENCY = 0x5400;
constexpr UINT GDM_SIZE = 0x5401;
constexpr UINT GDM_CAPTION = 0x5402;
constexpr UINT GDM_GRAPHIC = 0x5403; // WParam: the link index 0 to 4
constexpr UINT GDM_DETACHED = 0x5404;
constexpr UINT GDM_DESTROYED = 0x5405;

// The button states, which are also the indexes of their links.
enum TGDIButtonState
{
    gbsUp = 0,
    gbsDown = 1,
    gbsFocused = 2,
    gbsHovered = 3,
    gbsDisabled = 4,
};

// The rectangle of a button's caption; every change fires OnCaptionRectChanged.
class TCaptionRect : public vcl::TObject
{
public:
    int Left() const { return m_Rect.left; }
    int Top() const { return m_Rect.top; }
    int Right() const { return m_Rect.right; }
    int Bottom() const { return m_Rect.bottom; }
    const RECT& Rect() const { return m_Rect; }
    POINT TopLeft() const { return {m_Rect.left, m_Rect.top}; }
    POINT BottomRight() const { return {m_Rect.right, m_Rect.bottom}; }
    // Each stores and fires only on a change.
    void SetLeft(int a_Value) { Store(m_Rect.left, a_Value); }
    void SetTop(int a_Value) { Store(m_Rect.top, a_Value); }
    void SetRight(int a_Value) { Store(m_Rect.right, a_Value); }
    void SetBottom(int a_Value) { Store(m_Rect.bottom, a_Value); }
    void SetTopLeft(POINT a_Value);
    void SetBottomRight(POINT a_Value);

    void SetOnCaptionRectChanged(vcl::TNotifyEvent a_Event) { m_OnCaptionRectChanged = a_Event; }

private:
    void Store(LONG& a_Field, int a_Value);
    void Changed();

    RECT m_Rect{0, 0, 0, 0};
    vcl::TNotifyEvent m_OnCaptionRectChanged;
};

class TGDICustomButtonDefinition : public vcl::TComponent
{
public:
    static constexpr int UP_LINK = 0;
    static constexpr int DOWN_LINK = 1;
    static constexpr int FOCUSED_LINK = 2;
    static constexpr int HOVERED_LINK = 3;
    static constexpr int DISABLED_LINK = 4;
    static constexpr int HINT_LINK = 5;
    static constexpr int CLICK_REGION_LINK = 6;
    static constexpr int LINK_COUNT = 7;

    using TButtonStateChange = std::function<void(vcl::TObject* a_Sender, vcl::TControl* a_Button,
                                                  TGDIButtonState a_OldState, TGDIButtonState a_NewState)>;

    // 100 x 50, seven empty links, caption centred in a rectangle of zero size.
    explicit TGDICustomButtonDefinition(vcl::TComponent* a_Owner);
    // Tells every button GDM_DESTROYED first.
    ~TGDICustomButtonDefinition() noexcept(false) override;

    // The link with the definition's transparency applied to a non-empty picture; an
    // index above 6 is an assertion failure "Assertion failure".
    TWexLinkedGraphic& GetLink(int a_Index);
    // a_Value copied into the link, UpdateSize, then GDM_SIZE.
    void SetLink(int a_Index, const TWexLinkedGraphic& a_Value);
    vcl::TGraphic& GetGraphic(int a_Index) { return GetLink(a_Index).Graphic(); }
    // The state's picture, or the up picture when that one is empty.
    vcl::TGraphic& GetStateGraphic(TGDIButtonState a_State);

    // Listed once; then GDM_SIZE to that button.
    void RegisterButton(vcl::TControl* a_Button);
    // When listed: unlisted, then GDM_DETACHED to it.
    void UnregisterButton(vcl::TControl* a_Button);
    const std::vector<vcl::TControl*>& Buttons() const { return m_Buttons; }
    // Performs the message on every button, the last registered first.
    void Notify(UINT a_Message, WPARAM a_WParam = 0, LPARAM a_LParam = 0);
    void DoButtonStateChange(vcl::TControl* a_Button, TGDIButtonState a_OldState, TGDIButtonState a_NewState);
    void SetOnButtonStateChange(TButtonStateChange a_Event) { m_OnButtonStateChange = std::move(a_Event); }

    // DrawText flags of the caption from WordWrap, Layout and Alignment.
    UINT GetTextFlags() const;
    // The largest width and height of the pictures other than the hint's replace the
    // size when above 0.
    void UpdateSize();

    int Width() const { return m_Width; }
    int Height() const { return m_Height; }
    // On a change: store, UpdateSize, GDM_SIZE.
    void SetWidth(int a_Value);
    void SetHeight(int a_Value);
    vcl::TFont& Font() { return m_Font; }
    vcl::TFont& HintFont() { return m_HintFont; }
    // Copy the font; any change of either font sends GDM_CAPTION.
    void SetFont(const vcl::TFont& a_Font) { m_Font.Assign(a_Font); }
    void SetHintFont(const vcl::TFont& a_Font) { m_HintFont.Assign(a_Font); }
    TCaptionRect& CaptionRect() { return m_CaptionRect; }
    bool WordWrap() const { return m_WordWrap; }
    vcl::TTextLayout Layout() const { return m_Layout; }
    vcl::TAlignment Alignment() const { return m_Alignment; }
    // On a change: store, GDM_CAPTION.
    virtual void SetWordWrap(bool a_Value);
    virtual void SetLayout(vcl::TTextLayout a_Value);
    virtual void SetAlignment(vcl::TAlignment a_Value);

    // On a change: store, GDM_TRANSPARENCY (the factor only while Translucent).
    bool Transparent() const { return m_Transparent; }
    void SetTransparent(bool a_Value);
    vcl::TTransparentMode TransparentMode() const { return m_TransparentMode; }
    void SetTransparentMode(vcl::TTransparentMode a_Value);
    vcl::TColor TransparentColor() const { return m_TransparentColor; }
    void SetTransparentColor(vcl::TColor a_Value);
    bool Translucent() const { return m_Translucent; }
    void SetTranslucent(bool a_Value);
    uint8_t TranslucencyFactor() const { return m_TranslucencyFactor; }
    void SetTranslucencyFactor(uint8_t a_Value);

protected:
    // The caption rectangle's change handler: GDM_CAPTION.
    virtual void CaptionRectChanged(vcl::TObject* a_Sender);

private:
    void LinkFileChanged(vcl::TObject* a_Sender);
    void LinkGraphicChanged(vcl::TObject* a_Sender);
    void CaptionFontChanged(vcl::TObject* a_Sender);
    template <class T> void StoreTransparency(T& a_Field, T a_Value);

    std::array<std::unique_ptr<TWexLinkedGraphic>, LINK_COUNT> m_Links;
    int m_Width = 100;
    int m_Height = 50;
    std::vector<vcl::TControl*> m_Buttons;
    vcl::TFont m_Font;
    vcl::TFont m_HintFont;
    bool m_Transparent = false;
    vcl::TTransparentMode m_TransparentMode = vcl::TTransparentMode::tmAuto;
    vcl::TColor m_TransparentColor = 0;
    bool m_Translucent = false;
    uint8_t m_TranslucencyFactor = 255;
    TButtonStateChange m_OnButtonStateChange;
    TCaptionRect m_CaptionRect;
    bool m_WordWrap = false;
    vcl::TTextLayout m_Layout = vcl::TTextLayout::tlCenter;
    vcl::TAlignment m_Alignment = vcl::TAlignment::taCenter;
};

class TGDIButtonDefinition : public TGDICustomButtonDefinition
{
public:
    using TGDICustomButtonDefinition::TGDICustomButtonDefinition;
};
