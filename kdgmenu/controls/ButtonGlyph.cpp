/*
 * Turns one bitmap of side-by-side images into per-state button images and paints them together
 * with the caption. Draw lays out glyph and text, then paints the glyph, which cuts the state's
 * image on first use and remembers its index. These images live in lists shared by glyphs of the
 * same image size, so an index must go back through Invalidate before the bitmap or the number of
 * images changes. The module-level cache appears with a glyph and is destroyed when a dying glyph
 * leaves it without lists.
 */
#include "ButtonGlyph.h"

#include "WexWin32Utils.h"

#include "win32/GdiBlit.h"
#include "win32/GdiText.h"

#include <algorithm>

namespace
{
// Can be null while glyphs that hold no images still exist, because a dying glyph removes an empty
// cache. Code that needs a list therefore goes through SharedCache(), which makes it again.
std::unique_ptr<TGlyphCache> MODULE_GlyphCache;

TGlyphCache& SharedCache()
{
    if (MODULE_GlyphCache == nullptr)
    {
        MODULE_GlyphCache = std::make_unique<TGlyphCache>();
    }
    return *MODULE_GlyphCache;
}

void Fire(const vcl::TNotifyEvent& a_Event, vcl::TObject* a_Sender)
{
    if (a_Event.Method != nullptr)
    {
        a_Event(a_Sender);
    }
}
} // namespace

TGlyphList::TGlyphList(int a_Width, int a_Height) : vcl::TImageList(nullptr, a_Width, a_Height)
{
}

// The slot flags in m_Used run parallel to the image indexes. With slots used, free, used the
// result is 1; with all three used a fourth flag is appended and the result is 3.
int TGlyphList::AddMasked(const vcl::TBitmap& a_Image, vcl::TColor a_MaskColor)
{
    const auto free = std::find(m_Used.begin(), m_Used.end(), false);
    const int index = static_cast<int>(free - m_Used.begin());
    if (free == m_Used.end())
    {
        m_Used.push_back(false);
    }
    // ReplaceMasked needs an existing image at the index, so blank ones are appended until the
    // list is long enough.
    while (Count() <= index)
    {
        Add(nullptr, nullptr);
    }
    ReplaceMasked(index, a_Image, a_MaskColor);
    m_Used[index] = true;
    ++m_UsedCount;
    return index;
}

void TGlyphList::Delete(int a_Index)
{
    // The check on the flag makes a second Delete of the same index harmless; without it
    // m_UsedCount would drop too far and the list could be freed while still in use.
    if (a_Index >= 0 && a_Index < static_cast<int>(m_Used.size()) && m_Used[a_Index])
    {
        m_Used[a_Index] = false;
        --m_UsedCount;
    }
}

TGlyphList* TGlyphCache::GetList(int a_Width, int a_Height)
{
    for (auto list = m_Lists.rbegin(); list != m_Lists.rend(); ++list)
    {
        if ((*list)->Width() == a_Width && (*list)->Height() == a_Height)
        {
            return list->get();
        }
    }
    m_Lists.push_back(std::make_unique<TGlyphList>(a_Width, a_Height));
    return m_Lists.back().get();
}

// Destroys the list when its last index is back, so the caller must drop its pointer afterwards. A
// list that other glyphs still use stays.
void TGlyphCache::ReturnList(TGlyphList* a_List)
{
    if (a_List == nullptr || a_List->UsedCount() != 0)
    {
        return;
    }
    std::erase_if(m_Lists,
                  [a_List](const std::unique_ptr<TGlyphList>& a_Entry) { return a_Entry.get() == a_List; });
}

TGlyphCache* GlyphCache()
{
    return MODULE_GlyphCache.get();
}

TButtonGlyph::TButtonGlyph()
{
    SharedCache();
    m_Original.SetOnChange(vcl::TNotifyEvent::Of<&TButtonGlyph::GlyphChanged>(this));
}

TButtonGlyph::~TButtonGlyph() noexcept(false)
{
    // The handler is detached first so that no change of the bitmap during destruction calls back
    // into this object.
    m_Original.SetOnChange({});
    Invalidate();
    if (MODULE_GlyphCache != nullptr && MODULE_GlyphCache->Empty())
    {
        MODULE_GlyphCache.reset();
    }
}

void TButtonGlyph::SetGlyph(const vcl::TBitmap* a_Value)
{
    // The old state images go back before the bitmap they were cut from is replaced.
    Invalidate();
    if (a_Value != nullptr)
    {
        m_Original.Assign(*a_Value);
    }
    else
    {
        m_Original.SetSize(0, 0);
    }
    if (a_Value != nullptr && a_Value->Height() > 0)
    {
        m_TransparentColor = a_Value->TransparentColor();
        if (a_Value->Width() % a_Value->Height() == 0)
        {
            // A 64 x 16 bitmap gives 4 images, while 80 x 16 gives 5 and is taken as a single wide
            // one. When the width is no multiple of the height, the earlier count stays.
            const int glyphs = a_Value->Width() / a_Value->Height();
            SetNumGlyphs(glyphs < 5 ? glyphs : 1);
        }
    }
}

void TButtonGlyph::SetNumGlyphs(int a_Value)
{
    a_Value = std::min(a_Value, 4);
    if (a_Value < 1 || a_Value == m_NumGlyphs)
    {
        return;
    }
    Invalidate();
    m_NumGlyphs = a_Value;
    // Passing the own bitmap as sender gets past the check in GlyphChanged, so a new count also
    // reaches the OnChange listener.
    GlyphChanged(&m_Original);
}

// Every index is given back before the list itself, because ReturnList keeps a list that still has
// one in use. Calling it again does nothing, as the indexes are then -1 and the list pointer is
// null.
void TButtonGlyph::Invalidate()
{
    for (int& index : m_Indexes)
    {
        if (index != -1 && m_GlyphList != nullptr)
        {
            m_GlyphList->Delete(index);
        }
        index = -1;
    }
    if (m_GlyphList != nullptr && MODULE_GlyphCache != nullptr)
    {
        MODULE_GlyphCache->ReturnList(m_GlyphList);
    }
    m_GlyphList = nullptr;
}

void TButtonGlyph::GlyphChanged(vcl::TObject* a_Sender)
{
    if (a_Sender != &m_Original)
    {
        return;
    }
    m_TransparentColor = m_Original.TransparentColor();
    Invalidate();
    Fire(m_OnChange, this);
}

int TButtonGlyph::CreateButtonGlyph(TWexButtonState a_State)
{
    // With fewer than three images a pressed button shares the index of the up state instead of
    // storing a second copy.
    if (a_State == TWexButtonState::Down && m_NumGlyphs < 3)
    {
        a_State = TWexButtonState::Up;
    }
    const auto state = static_cast<int>(a_State);
    if (m_Indexes[state] != -1)
    {
        return m_Indexes[state];
    }
    const int width = m_Original.Width() / m_NumGlyphs;
    const int height = m_Original.Height();
    if (width <= 0 || height <= 0)
    {
        return -1;
    }
    if (m_GlyphList == nullptr)
    {
        // The list is chosen by the size of one image, not of the whole bitmap: 32 x 16 with two
        // images uses the 16 x 16 list.
        m_GlyphList = SharedCache().GetList(width, height);
    }
    vcl::TBitmap work;
    work.SetSize(width, height);
    const HDC context = work.Canvas().Handle();
    // A state without an image of its own falls back to the first one, as Exclusive does with
    // fewer than four.
    const int source = state < m_NumGlyphs ? state : 0;
    int index;
    if (a_State != TWexButtonState::Disabled)
    {
        BitBlt(context, 0, 0, width, height, m_Original.DeviceContext(), source * width, 0, SRCCOPY);
        // Only a fixed transparent colour is handed on; otherwise clDefault lets the list take it
        // from the image.
        const bool fixed = m_Original.TransparentMode() == vcl::TTransparentMode::tmFixed;
        index = m_GlyphList->AddMasked(work, fixed ? m_TransparentColor : vcl::clDefault);
    }
    else if (m_NumGlyphs == 1)
    {
        vcl::TBitmap first;
        first.SetSize(width, height);
        BitBlt(first.Canvas().Handle(), 0, 0, width, height, m_Original.DeviceContext(), 0, 0, SRCCOPY);
        const auto mono = MonochromeCopy(first, m_TransparentColor);
        work.Canvas().Brush().Color = vcl::clBtnFace;
        work.Canvas().FillRect({0, 0, width, height});
        // The highlight goes one pixel down and right first, then the shadow over it at the
        // origin. The reverse order would let the highlight cover the shadow and lose the engraved
        // look.
        DrawMonoBitmap(work.Canvas(), {1, 1}, *mono, vcl::clBtnHighlight);
        DrawMonoBitmap(work.Canvas(), {0, 0}, *mono, vcl::clBtnShadow);
        index = m_GlyphList->AddMasked(work, vcl::clDefault);
    }
    else
    {
        // With two or more images the second is the disabled one, so the copy starts one image
        // width in.
        BitBlt(context, 0, 0, width, height, m_Original.DeviceContext(), width, 0, SRCCOPY);
        ColourEmbossed(work, vcl::clBtnHighlight, vcl::clBtnShadow);
        index = m_GlyphList->AddMasked(work, vcl::clDefault);
    }
    m_Indexes[state] = index;
    return index;
}

void TButtonGlyph::DrawButtonGlyph(vcl::TCanvas& a_Canvas, POINT a_Pos, TWexButtonState a_State,
                                   bool a_Transparent)
{
    if (m_Original.Empty())
    {
        return;
    }
    const int index = CreateButtonGlyph(a_State);
    if (index < 0)
    {
        return;
    }
    const bool clear = a_Transparent || a_State == TWexButtonState::Exclusive;
    m_GlyphList->SetBkColor(clear ? vcl::clNone : vcl::clBtnFace);
    m_GlyphList->Draw(a_Canvas, a_Pos.x, a_Pos.y, index);
    // The list is shared with other glyphs, so the background colour must not stay behind for
    // their drawing.
    m_GlyphList->SetBkColor(vcl::clNone);
}

void TButtonGlyph::DrawButtonText(vcl::TCanvas& a_Canvas, const std::string& a_Caption,
                                  const RECT& a_TextBounds, TWexButtonState a_State)
{
    // A clear brush keeps the text from painting a box over the button face.
    a_Canvas.Brush().Style = vcl::TBrushStyle::bsClear;
    const int length = static_cast<int>(a_Caption.size());
    RECT bounds = a_TextBounds;
    if (a_State == TWexButtonState::Disabled)
    {
        // The caller's font colour is kept and put back, since both passes change it. The
        // rectangle already fits the measured text, so these passes need no centring flags.
        const vcl::TColor colour = a_Canvas.Font().Color();
        OffsetRect(&bounds, 1, 1);
        a_Canvas.Font().SetColor(vcl::clBtnHighlight);
        DrawTextA(a_Canvas.Handle(), a_Caption.c_str(), length, &bounds, 0);
        OffsetRect(&bounds, -1, -1);
        a_Canvas.Font().SetColor(vcl::clBtnShadow);
        DrawTextA(a_Canvas.Handle(), a_Caption.c_str(), length, &bounds, 0);
        a_Canvas.Font().SetColor(colour);
        return;
    }
    DrawTextA(a_Canvas.Handle(), a_Caption.c_str(), length, &bounds, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

// Works on one axis for all four layouts and centres on the other. For a client 100 wide, a glyph
// of 16 and text of 40, margin -1 with spacing 4 gives (100 - 60 + 1) / 2 = 20, so the glyph
// starts at 20 and the text at 40.
void TButtonGlyph::CalcButtonLayout(vcl::TCanvas& a_Canvas, const RECT& a_Client, POINT a_Offset,
                                    const std::string& a_Caption, TWexButtonLayout a_Layout, int a_Margin,
                                    int a_Spacing, bool a_ShowCaption, POINT& a_GlyphPos, RECT& a_TextBounds)
{
    const POINT clientSize = {a_Client.right - a_Client.left, a_Client.bottom - a_Client.top};
    const POINT glyphSize =
        m_Original.Empty() ? POINT{0, 0} : POINT{m_Original.Width() / m_NumGlyphs, m_Original.Height()};
    POINT textSize = {0, 0};
    a_TextBounds = {0, 0, 0, 0};
    if (a_ShowCaption && !a_Caption.empty())
    {
        a_TextBounds = {0, 0, clientSize.x, 0};
        DrawTextA(a_Canvas.Handle(), a_Caption.c_str(), static_cast<int>(a_Caption.size()), &a_TextBounds,
                  DT_CALCRECT);
        textSize = {a_TextBounds.right - a_TextBounds.left, a_TextBounds.bottom - a_TextBounds.top};
    }
    const bool across = a_Layout == blGlyphLeft || a_Layout == blGlyphRight;
    // The axis the layout runs along, and the one it centres on.
    const auto along = [across](POINT& a_Point) -> LONG& { return across ? a_Point.x : a_Point.y; };
    const auto centred = [across](POINT& a_Point) -> LONG& { return across ? a_Point.y : a_Point.x; };
    POINT clientAxis = clientSize;
    POINT glyphAxis = glyphSize;
    POINT textAxis = textSize;
    POINT textPos = {0, 0};
    a_GlyphPos = {0, 0};
    centred(a_GlyphPos) = (centred(clientAxis) - centred(glyphAxis) + 1) / 2;
    centred(textPos) = (centred(clientAxis) - centred(textAxis) + 1) / 2;
    // With only a glyph or only a caption there is nothing to space. Zeroing this before the
    // margin is worked out also turns a spacing of -1 into plain centring.
    if (textSize.x == 0 || glyphSize.x == 0)
    {
        a_Spacing = 0;
    }
    const int client = along(clientAxis);
    const int glyph = along(glyphAxis);
    const int text = along(textAxis);
    if (a_Margin == -1)
    {
        if (a_Spacing == -1)
        {
            // Both unknown: the free room is split in three, before, between and after. With 100,
            // 16 and 40 this gives 44 / 3 = 14, placing the glyph at 14 and the text at 44.
            a_Margin = (client - (glyph + text)) / 3;
            a_Spacing = a_Margin;
        }
        else
        {
            a_Margin = (client - (glyph + a_Spacing + text) + 1) / 2;
        }
    }
    else if (a_Spacing == -1)
    {
        // A fixed margin centres the text in the room left beside the glyph: margin 4 gives (100 -
        // 20 - 40) / 2 = 20.
        a_Spacing = ((client - (a_Margin + glyph)) - text) / 2;
    }
    if (a_Layout == blGlyphLeft || a_Layout == blGlyphTop)
    {
        along(a_GlyphPos) = a_Margin;
        along(textPos) = a_Margin + glyph + a_Spacing;
    }
    else
    {
        // Right and bottom layouts measure the margin from the far edge and place the text back
        // from the glyph.
        along(a_GlyphPos) = client - a_Margin - glyph;
        along(textPos) = along(a_GlyphPos) - a_Spacing - text;
    }
    a_GlyphPos.x += a_Client.left + a_Offset.x;
    a_GlyphPos.y += a_Client.top + a_Offset.y;
    // Subtracting the rectangle's own left and top moves it to textPos wherever the measuring left
    // it.
    OffsetRect(&a_TextBounds, textPos.x + a_Client.left + a_Offset.x - a_TextBounds.left,
               textPos.y + a_Client.top + a_Offset.y - a_TextBounds.top);
}

RECT TButtonGlyph::Draw(vcl::TCanvas& a_Canvas, const RECT& a_Client, POINT a_Offset,
                        const std::string& a_Caption, TWexButtonLayout a_Layout, int a_Margin, int a_Spacing,
                        TWexButtonState a_State, bool a_Transparent, bool a_ShowCaption)
{
    POINT glyphPos;
    RECT textBounds;
    CalcButtonLayout(a_Canvas, a_Client, a_Offset, a_Caption, a_Layout, a_Margin, a_Spacing, a_ShowCaption,
                     glyphPos, textBounds);
    DrawButtonGlyph(a_Canvas, glyphPos, a_State, a_Transparent);
    if (a_ShowCaption)
    {
        DrawButtonText(a_Canvas, a_Caption, textBounds, a_State);
    }
    // Returned even when the caption is hidden; it is then an empty rectangle at the text
    // position.
    return textBounds;
}
