/*
 * Holds the pictures, size, region and transparency that a group of buttons draws with, and turns
 * changes into messages to those buttons. Picture changes arrive as events from the links: an
 * ordinary link asks for a repaint and, after a new file, for a new size, while the region link
 * rebuilds the window region. Callers reach pictures through GetLink, which applies the current
 * transparency at that moment, so the transparency setters only need to store and notify.
 */
#include "WexGraphicDefinition.h"

#include "GDIPaint.h"
#include "WexRegion.h"

#include <algorithm>

TWexGraphicDef::TWexGraphicDef(vcl::TComponent* a_Owner) : vcl::TComponent(a_Owner)
{
    for (int index = 0; index < LINK_COUNT; ++index)
    {
        m_Links[index] = std::make_unique<TWexLinkedGraphic>();
        if (index == REGION_LINK)
        {
            // The region link gets no file handler, because its graphic handler already sets the
            // size and sends WGM_RESHAPE.
            m_Links[index]->SetOnGraphicChange(
                vcl::TNotifyEvent::Of<&TWexGraphicDef::RegionGraphicChanged>(this));
            continue;
        }
        m_Links[index]->SetOnGraphicChange(vcl::TNotifyEvent::Of<&TWexGraphicDef::LinkGraphicChanged>(this));
        m_Links[index]->SetOnChangeFile(vcl::TNotifyEvent::Of<&TWexGraphicDef::LinkFileChanged>(this));
    }
}

TWexGraphicDef::~TWexGraphicDef() noexcept(false)
{
    // Sent before anything is released, so a button that reads the definition while answering
    // still finds its pictures and region.
    Notify(WGM_DESTROYED);
    for (auto& link : m_Links)
        link.reset();
    if (m_Region != nullptr)
        DeleteObject(m_Region);
}

TWexLinkedGraphic& TWexGraphicDef::GetLink(int a_Index)
{
    VCL_ASSERT(a_Index >= 0 && a_Index < LINK_COUNT, "Assertion failure");
    TWexLinkedGraphic& link = *m_Links[a_Index];
    ApplyTransparency(link.Graphic());
    return link;
}

void TWexGraphicDef::SetLink(int a_Index, const TWexLinkedGraphic& a_Value)
{
    GetLink(a_Index).Assign(a_Value);
    Notify(a_Index == REGION_LINK ? WGM_RESHAPE : WGM_REPAINT);
}

vcl::TGraphic& TWexGraphicDef::GetStateGraphic(int a_Index)
{
    vcl::TGraphic& graphic = GetGraphic(a_Index);
    return graphic.Empty() ? GetGraphic(UP_LINK) : graphic;
}

void TWexGraphicDef::GetCaptionRect(TWexGraphicState a_State, RECT& a_Rect)
{
    // The state serves directly as link index. An empty picture is not replaced by the up picture
    // here, and a handler's answer replaces the rectangle entirely.
    const vcl::TGraphic& graphic = GetGraphic(a_State);
    a_Rect = {0, 0, graphic.Width(), graphic.Height()};
    if (m_OnGetCaptionRect)
        a_Rect = m_OnGetCaptionRect(this, a_State);
}

void TWexGraphicDef::RegisterButton(vcl::TControl* a_Button)
{
    if (std::find(m_Buttons.begin(), m_Buttons.end(), a_Button) == m_Buttons.end())
        m_Buttons.push_back(a_Button);
    // Sent on a repeated registration too, which refreshes the button without listing it twice.
    a_Button->Perform(WGM_REPAINT, 0, 0);
    a_Button->Perform(WGM_RESHAPE, 0, 0);
}

void TWexGraphicDef::UnregisterButton(vcl::TControl* a_Button)
{
    const auto found = std::find(m_Buttons.begin(), m_Buttons.end(), a_Button);
    if (found == m_Buttons.end())
        return;
    // Erased before the button is told, so a button that unregisters again while answering
    // WGM_DETACHED ends at the check above.
    m_Buttons.erase(found);
    a_Button->Perform(WGM_DETACHED, 0, 0);
}

void TWexGraphicDef::DoButtonStateChange(vcl::TControl* a_Button, TWexGraphicState a_OldState,
                                         TWexGraphicState a_NewState)
{
    if (m_OnButtonStateChange)
        m_OnButtonStateChange(this, a_Button, a_OldState, a_NewState);
}

void TWexGraphicDef::SetWidth(int a_Value)
{
    if (a_Value == m_Width)
        return;
    m_Width = a_Value;
    Notify(WGM_RESHAPE);
}

void TWexGraphicDef::SetHeight(int a_Value)
{
    if (a_Value == m_Height)
        return;
    m_Height = a_Value;
    Notify(WGM_RESHAPE);
}

void TWexGraphicDef::SetHintFont(const vcl::TFont& a_Font)
{
    m_HintFont.Assign(a_Font);
    Notify(WGM_REPAINT);
}

void TWexGraphicDef::SetTransparent(bool a_Value)
{
    if (a_Value == m_Transparent)
        return;
    m_Transparent = a_Value;
    Notify(WGM_RESHAPE);
}

void TWexGraphicDef::SetTransparentMode(vcl::TTransparentMode a_Mode)
{
    if (a_Mode == m_TransparentMode)
        return;
    m_TransparentMode = a_Mode;
    Notify(WGM_RESHAPE);
}

void TWexGraphicDef::SetTransparentColor(vcl::TColor a_Color)
{
    if (a_Color == m_TransparentColor)
        return;
    m_TransparentColor = a_Color;
    Notify(WGM_RESHAPE);
}

void TWexGraphicDef::Notify(UINT a_Message)
{
    // A button may unregister while it is told; the copy keeps the walk valid.
    const std::vector<vcl::TControl*> buttons = m_Buttons;
    for (vcl::TControl* button : buttons)
        button->Perform(a_Message, 0, 0);
}

void TWexGraphicDef::LinkGraphicChanged(vcl::TObject*)
{
    Notify(WGM_REPAINT);
}

void TWexGraphicDef::RegionGraphicChanged(vcl::TObject*)
{
    if (m_Region != nullptr)
        DeleteObject(m_Region);
    // Cleared before the new region is built, so that an empty picture or a failure on the way
    // leaves no deleted handle for the destructor to delete again.
    m_Region = nullptr;
    const vcl::TGraphic& picture = m_Links[REGION_LINK]->Graphic();
    if (!picture.Empty())
    {
        m_Region = RegionFromGraphic(picture, vcl::clBlack);
        m_Width = picture.Width();
        m_Height = picture.Height();
    }
    Notify(WGM_RESHAPE);
}

void TWexGraphicDef::LinkFileChanged(vcl::TObject*)
{
    // An existing region settles the size. Otherwise the largest width and the largest height are
    // taken separately, the hint picture included: 100 x 20 and 80 x 30 give 100 x 30. A dimension
    // that comes out as 0 keeps its old value.
    if (m_Region != nullptr)
        return;
    int width = 0;
    int height = 0;
    for (const auto& link : m_Links)
    {
        width = std::max(width, link->Graphic().Width());
        height = std::max(height, link->Graphic().Height());
    }
    if (width > 0)
        m_Width = width;
    if (height > 0)
        m_Height = height;
    Notify(WGM_RESHAPE);
}

void TWexGraphicDef::ApplyTransparency(vcl::TGraphic& a_Picture) const
{
    ApplyPictureTransparency(a_Picture, m_Transparent, m_TransparentMode, m_TransparentColor);
}
