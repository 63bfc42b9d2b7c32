#pragma once
// The definition of the older owner-drawn graphic button: seven linked pictures (the
// five states, the window region and the hint), a size, a hint font and transparency,
// shared by any number of buttons, which it tells of changes by window messages. It
// owns its links, font and region; the buttons it only lists.

#include "WexLinkedGraphic.h"

#include "vcl/Component.h"
#include "vcl/Control.h"
#include "vcl/Dib.h"
#include "vcl/Font.h"

#include "win32/GdiRegion.h"

#include <array>
#include <functional>
#include <memory>
#include <vector>

// The notifications a definition performs on its buttons (both parameters 0).
constexpr UINT WGM_REPAINT = 0x4400;
constexpr UINT WGM_RESHAPE = 0x4401;
constexpr UINT WGM_DETACHED = 0x4402;
constexpr UINT WGM_DESTROYED = 0x4403;

// The button states, which are also the indexes of their links.
enum TWexGraphicState
{
    wgsUp = 0,
    wgsDown = 1,
    wgsFocused = 2,
    wgsHovered = 3,
    wgsDisabled = 4,
};

class TWexGraphicDef : public vcl::TComponent
{
public:
    static constexpr int UP_LINK = 0;
    static constexpr int DOWN_LINK = 1;
    static constexpr int FOCUSED_LINK = 2;
    static constexpr int HOVERED_LINK = 3;
    static constexpr int DISABLED_LINK = 4;
    static constexpr int REGION_LINK = 5;
    static constexpr int HINT_LINK = 6;
    static constexpr int LINK_COUNT = 7;

    using TGetCaptionRectEvent = std::function<RECT(vcl::TObject* a_Sender, TWexGraphicState a_State)>;
    using TButtonStateChange = std::function<void(vcl::TObject* a_Sender, vcl::TControl* a_Button,
                                                  TWexGraphicState a_OldState, TWexGraphicState a_NewState)>;

    // 104 x 24, seven empty links, no region.
    explicit TWexGraphicDef(vcl::TComponent* a_Owner);
    // Tells every button WGM_DESTROYED first.
    ~TWexGraphicDef() noexcept(false) override;

    // The link with the definition's transparency applied to its picture; an index
    // above 6 is an assertion failure "Assertion failure".
    TWexLinkedGraphic& GetLink(int a_Index);
    // a_Value copied into the link, then WGM_RESHAPE for the region link and
    // WGM_REPAINT for the others.
    void SetLink(int a_Index, const TWexLinkedGraphic& a_Value);
    vcl::TGraphic& GetGraphic(int a_Index) { return GetLink(a_Index).Graphic(); }
    // The state's picture, or the up picture when that one is empty.
    vcl::TGraphic& GetStateGraphic(int a_Index);
    // The state picture's own rectangle, or what OnGetCaptionRect answers.
    void GetCaptionRect(TWexGraphicState a_State, RECT& a_Rect);

    // Listed once; then WGM_REPAINT and WGM_RESHAPE.
    void RegisterButton(vcl::TControl* a_Button);
    // Unlisted; then WGM_DETACHED.
    void UnregisterButton(vcl::TControl* a_Button);
    const std::vector<vcl::TControl*>& Buttons() const { return m_Buttons; }
    void DoButtonStateChange(vcl::TControl* a_Button, TWexGraphicState a_OldState,
                             TWexGraphicState a_NewState);

    int Width() const { return m_Width; }
    int Height() const { return m_Height; }
    void SetWidth(int a_Value);
    void SetHeight(int a_Value);
    vcl::TFont& HintFont() { return m_HintFont; }
    // Copies the font, then WGM_REPAINT.
    void SetHintFont(const vcl::TFont& a_Font);
    bool Transparent() const { return m_Transparent; }
    void SetTransparent(bool a_Value);
    vcl::TTransparentMode TransparentMode() const { return m_TransparentMode; }
    void SetTransparentMode(vcl::TTransparentMode a_Mode);
    vcl::TColor TransparentColor() const { return m_TransparentColor; }
    void SetTransparentColor(vcl::TColor a_Color);
    // The window region cut from the region picture (black cut out); null without one.
    // The definition owns it.
    HRGN Region() const { return m_Region; }

    void SetOnGetCaptionRect(TGetCaptionRectEvent a_Event) { m_OnGetCaptionRect = std::move(a_Event); }
    void SetOnButtonStateChange(TButtonStateChange a_Event) { m_OnButtonStateChange = std::move(a_Event); }

private:
    void Notify(UINT a_Message);
    void LinkGraphicChanged(vcl::TObject* a_Sender);
    void RegionGraphicChanged(vcl::TObject* a_Sender);
    void LinkFileChanged(vcl::TObject* a_Sender);
    void ApplyTransparency(vcl::TGraphic& a_Picture) const;

    std::array<std::unique_ptr<TWexLinkedGraphic>, LINK_COUNT> m_Links;
    HRGN m_Region = nullptr;
    int m_Width = 104;
    int m_Height = 24;
    std::vector<vcl::TControl*> m_Buttons;
    vcl::TFont m_HintFont;
    bool m_Transparent = false;
    vcl::TTransparentMode m_TransparentMode = vcl::TTransparentMode::tmAuto;
    vcl::TColor m_TransparentColor = 0;
    TGetCaptionRectEvent m_OnGetCaptionRect;
    TButtonStateChange m_OnButtonStateChange;
};
