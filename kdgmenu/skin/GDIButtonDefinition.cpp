/*
 * Keeps the look that several buttons share and turns changes to it into messages for them.
 * Setters follow one path: compare, store, then Notify, so setting an equal value costs no
 * repaint. Changes that can affect the size run UpdateSize before the notice, because the buttons
 * read the new size while handling it. Links, fonts and the caption rectangle report back through
 * handlers installed in the constructor, and transparency reaches a picture when GetLink hands it
 * out.
 */
#include "GDIButtonDefinition.h"

#include "GDIPaint.h"

#include "vcl/SysUtils.h"

#include <algorithm>

// Both coordinates change under one notification, where SetLeft and SetTop would send two.
void TCaptionRect::SetTopLeft(POINT a_Value)
{
    if (a_Value.x == m_Rect.left && a_Value.y == m_Rect.top)
        return;
    m_Rect.left = a_Value.x;
    m_Rect.top = a_Value.y;
    Changed();
}

void TCaptionRect::SetBottomRight(POINT a_Value)
{
    if (a_Value.x == m_Rect.right && a_Value.y == m_Rect.bottom)
        return;
    m_Rect.right = a_Value.x;
    m_Rect.bottom = a_Value.y;
    Changed();
}

void TCaptionRect::Store(LONG& a_Field, int a_Value)
{
    if (a_Field == a_Value)
        return;
    a_Field = a_Value;
    Changed();
}

void TCaptionRect::Changed()
{
    if (m_OnCaptionRectChanged.Method != nullptr)
        m_OnCaptionRectChanged(this);
}

TGDICustomButtonDefinition::TGDICustomButtonDefinition(vcl::TComponent* a_Owner) : vcl::TComponent(a_Owner)
{
    for (int index = 0; index < LINK_COUNT; ++index)
    {
        m_Links[index] = std::make_unique<TWexLinkedGraphic>();
        m_Links[index]->SetOnChangeFile(
            vcl::TNotifyEvent::Of<&TGDICustomButtonDefinition::LinkFileChanged>(this));
        // Only the five state pictures report graphic changes; the hint and click-region links
        // report just a change of file.
        if (index <= DISABLED_LINK)
            m_Links[index]->SetOnGraphicChange(
                vcl::TNotifyEvent::Of<&TGDICustomButtonDefinition::LinkGraphicChanged>(this));
    }
    m_CaptionRect.SetOnCaptionRectChanged(
        vcl::TNotifyEvent::Of<&TGDICustomButtonDefinition::CaptionRectChanged>(this));
    m_Font.SetOnChange(vcl::TNotifyEvent::Of<&TGDICustomButtonDefinition::CaptionFontChanged>(this));
    m_HintFont.SetOnChange(vcl::TNotifyEvent::Of<&TGDICustomButtonDefinition::CaptionFontChanged>(this));
}

TGDICustomButtonDefinition::~TGDICustomButtonDefinition() noexcept(false)
{
    m_CaptionRect.SetOnCaptionRectChanged({});
    // Sent while the links and fonts still exist, so a button can let go of an intact definition.
    // The change handlers are cut around it to keep teardown from causing more notices.
    Notify(GDM_DESTROYED);
    m_Font.SetOnChange({});
    m_HintFont.SetOnChange({});
    for (auto& link : m_Links)
        link.reset();
}

// Transparency is applied on each fetch, which is why the transparency setters need only store and
// notify. An empty picture is handed out as it is.
TWexLinkedGraphic& TGDICustomButtonDefinition::GetLink(int a_Index)
{
    VCL_ASSERT(a_Index >= 0 && a_Index < LINK_COUNT, "Assertion failure");
    TWexLinkedGraphic& link = *m_Links[a_Index];
    if (!link.Graphic().Empty())
        ApplyPictureTransparency(link.Graphic(), m_Transparent, m_TransparentMode, m_TransparentColor);
    return link;
}

void TGDICustomButtonDefinition::SetLink(int a_Index, const TWexLinkedGraphic& a_Value)
{
    GetLink(a_Index).Assign(a_Value);
    UpdateSize();
    Notify(GDM_SIZE);
}

// States double as link indexes, so hovered (3) without a picture falls back to link 0. That one
// may be empty as well, and callers have to check.
vcl::TGraphic& TGDICustomButtonDefinition::GetStateGraphic(TGDIButtonState a_State)
{
    vcl::TGraphic& graphic = GetGraphic(a_State);
    return graphic.Empty() ? GetGraphic(UP_LINK) : graphic;
}

void TGDICustomButtonDefinition::RegisterButton(vcl::TControl* a_Button)
{
    if (std::find(m_Buttons.begin(), m_Buttons.end(), a_Button) != m_Buttons.end())
        return;
    // Listed before it is told, so the button is already registered when it takes over the size.
    // Registering twice neither lists nor tells it again.
    m_Buttons.push_back(a_Button);
    a_Button->Perform(GDM_SIZE, 0, 0);
}

void TGDICustomButtonDefinition::UnregisterButton(vcl::TControl* a_Button)
{
    const auto found = std::find(m_Buttons.begin(), m_Buttons.end(), a_Button);
    if (found == m_Buttons.end())
        return;
    // Removed before it is told, so notices sent while the button detaches no longer include it.
    m_Buttons.erase(found);
    a_Button->Perform(GDM_DETACHED, 0, 0);
}

void TGDICustomButtonDefinition::Notify(UINT a_Message, WPARAM a_WParam, LPARAM a_LParam)
{
    // A button may leave the list while it is told.
    const std::vector<vcl::TControl*> buttons = m_Buttons;
    for (auto button = buttons.rbegin(); button != buttons.rend(); ++button)
        (*button)->Perform(a_Message, a_WParam, a_LParam);
}

void TGDICustomButtonDefinition::DoButtonStateChange(vcl::TControl* a_Button, TGDIButtonState a_OldState,
                                                     TGDIButtonState a_NewState)
{
    if (m_OnButtonStateChange)
        m_OnButtonStateChange(this, a_Button, a_OldState, a_NewState);
}

// Top layout adds no flag because DT_TOP is 0. The initial settings give DT_SINGLELINE and
// DT_VCENTER together with the flag for centred alignment.
UINT TGDICustomButtonDefinition::GetTextFlags() const
{
    UINT flags = m_WordWrap ? DT_WORDBREAK : DT_SINGLELINE;
    if (m_Layout == vcl::TTextLayout::tlCenter)
        flags |= DT_VCENTER;
    else if (m_Layout == vcl::TTextLayout::tlBottom)
        flags |= DT_BOTTOM;
    return flags | vcl::AlignmentFlag(m_Alignment);
}

// Width and height are taken separately: pictures of 80 x 24 and 82 x 22 give 82 x 24. The
// click-region picture counts too.
void TGDICustomButtonDefinition::UpdateSize()
{
    int width = 0;
    int height = 0;
    for (int index = 0; index < LINK_COUNT; ++index)
    {
        const vcl::TGraphic& picture = m_Links[index]->Graphic();
        if (index == HINT_LINK || picture.Empty())
            continue;
        width = std::max(width, picture.Width());
        height = std::max(height, picture.Height());
    }
    // With no picture to measure, the size set earlier stays in force.
    if (width > 0)
        m_Width = width;
    if (height > 0)
        m_Height = height;
}

// An explicit width lasts only while there are no pictures to measure: with pictures 80 wide,
// setting 200 ends at 80 again. GDM_SIZE is sent either way.
void TGDICustomButtonDefinition::SetWidth(int a_Value)
{
    if (a_Value == m_Width)
        return;
    m_Width = a_Value;
    UpdateSize();
    Notify(GDM_SIZE);
}

void TGDICustomButtonDefinition::SetHeight(int a_Value)
{
    if (a_Value == m_Height)
        return;
    m_Height = a_Value;
    UpdateSize();
    Notify(GDM_SIZE);
}

void TGDICustomButtonDefinition::SetWordWrap(bool a_Value)
{
    if (a_Value == m_WordWrap)
        return;
    m_WordWrap = a_Value;
    Notify(GDM_CAPTION);
}

void TGDICustomButtonDefinition::SetLayout(vcl::TTextLayout a_Value)
{
    if (a_Value == m_Layout)
        return;
    m_Layout = a_Value;
    Notify(GDM_CAPTION);
}

void TGDICustomButtonDefinition::SetAlignment(vcl::TAlignment a_Value)
{
    if (a_Value == m_Alignment)
        return;
    m_Alignment = a_Value;
    Notify(GDM_CAPTION);
}

// The pictures themselves aren't touched here; the repaint that follows the notice fetches them
// through GetLink, which applies the new settings.
template <class T> void TGDICustomButtonDefinition::StoreTransparency(T& a_Field, T a_Value)
{
    if (a_Field == a_Value)
        return;
    a_Field = a_Value;
    Notify(GDM_TRANSPARENCY);
}

void TGDICustomButtonDefinition::SetTransparent(bool a_Value)
{
    StoreTransparency(m_Transparent, a_Value);
}

void TGDICustomButtonDefinition::SetTransparentMode(vcl::TTransparentMode a_Value)
{
    StoreTransparency(m_TransparentMode, a_Value);
}

void TGDICustomButtonDefinition::SetTransparentColor(vcl::TColor a_Value)
{
    StoreTransparency(m_TransparentColor, a_Value);
}

void TGDICustomButtonDefinition::SetTranslucent(bool a_Value)
{
    StoreTransparency(m_Translucent, a_Value);
}

void TGDICustomButtonDefinition::SetTranslucencyFactor(uint8_t a_Value)
{
    if (a_Value == m_TranslucencyFactor)
        return;
    m_TranslucencyFactor = a_Value;
    // While Translucent is off the factor has no visible effect, so it is stored silently;
    // switching Translucent on later sends the notice that brings it into use.
    if (m_Translucent)
        Notify(GDM_TRANSPARENCY);
}

void TGDICustomButtonDefinition::CaptionRectChanged(vcl::TObject*)
{
    Notify(GDM_CAPTION);
}

// A new file can bring a picture of another size, so the size is measured again before the buttons
// are told to adopt it.
void TGDICustomButtonDefinition::LinkFileChanged(vcl::TObject*)
{
    UpdateSize();
    Notify(GDM_SIZE);
}

void TGDICustomButtonDefinition::LinkGraphicChanged(vcl::TObject* a_Sender)
{
    // The sender may be a link or the graphic inside it, so both are compared. The null test
    // covers slots the destructor has already emptied.
    for (int index = UP_LINK; index <= DISABLED_LINK; ++index)
        if (m_Links[index] != nullptr &&
            (a_Sender == m_Links[index].get() || a_Sender == &m_Links[index]->Graphic()))
        {
            Notify(GDM_GRAPHIC, static_cast<WPARAM>(index));
            return;
        }
}

// Serves the caption font and the hint font alike, so a change to the hint font repaints the
// buttons too.
void TGDICustomButtonDefinition::CaptionFontChanged(vcl::TObject*)
{
    Notify(GDM_CAPTION);
}
