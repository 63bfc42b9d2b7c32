#pragma once
// TButtonGlyph: a glyph button's picture of up to four images side by side (up,
// disabled, down, exclusive) and the per-state images made from it, kept in image
// lists of its image size that all glyphs share through the one glyph cache. The
// glyph owns its bitmap; the cache owns the lists and lives while any glyph does.

#include "vcl/Bitmap.h"
#include "vcl/ImageList.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

enum TWexButtonLayout
{
    blGlyphLeft,
    blGlyphRight,
    blGlyphTop,
    blGlyphBottom,
};

// Stored by the buttons; the drawing does not depend on it.
enum TWexButtonStyle
{
    bsAutoDetect,
    bsWin31,
    bsNew,
};

// A button's state, as its images are ordered.
enum class TWexButtonState : uint8_t
{
    Up,
    Disabled,
    Down,      // pressed while the mouse is held
    Exclusive, // stays down as a group member
};

// An image list whose indexes are given out and back: a freed index is reused first.
class TGlyphList : public vcl::TImageList
{
public:
    TGlyphList(int a_Width, int a_Height);

    // The first free index, appending an image when none is free; the image there
    // becomes a_Image, transparent where it has a_MaskColor (clDefault: its bottom-left
    // pixel's colour).
    int AddMasked(const vcl::TBitmap& a_Image, vcl::TColor a_MaskColor);
    // Frees an index that is in use; the image stays for reuse.
    void Delete(int a_Index);
    // The indexes in use.
    int UsedCount() const { return m_UsedCount; }

private:
    std::vector<bool> m_Used;
    int m_UsedCount = 0;
};

// The shared image lists, at most one per image size.
class TGlyphCache : public vcl::TObject
{
public:
    // The list of that size (the newest first), made when there is none.
    TGlyphList* GetList(int a_Width, int a_Height);
    // A list with no index in use is freed.
    void ReturnList(TGlyphList* a_List);
    bool Empty() const { return m_Lists.empty(); }

private:
    std::vector<std::unique_ptr<TGlyphList>> m_Lists;
};

// Null while no glyph exists.
TGlyphCache* GlyphCache();

class TButtonGlyph : public vcl::TObject
{
public:
    TButtonGlyph();
    ~TButtonGlyph() noexcept(false) override;
    TButtonGlyph(const TButtonGlyph&) = delete;
    TButtonGlyph& operator=(const TButtonGlyph&) = delete;

    const vcl::TBitmap& Glyph() const { return m_Original; }
    // Copies a_Value (null: empties the glyph); a width that is a whole multiple of the
    // height sets NumGlyphs to the multiple, or 1 above 4.
    void SetGlyph(const vcl::TBitmap* a_Value);
    int NumGlyphs() const { return m_NumGlyphs; }
    // Values below 1 are ignored, above 4 taken as 4.
    void SetNumGlyphs(int a_Value);
    vcl::TColor TransparentColor() const { return m_TransparentColor; }

    // Gives every state image back to the shared list.
    void Invalidate();
    // Fired after the glyph changed.
    void SetOnChange(vcl::TNotifyEvent a_Event) { m_OnChange = std::move(a_Event); }

    // The state's image index in the shared list, made on first use; -1 for an empty
    // glyph.
    int CreateButtonGlyph(TWexButtonState a_State);
    // The state's image at a_Pos, transparent or over the button face.
    void DrawButtonGlyph(vcl::TCanvas& a_Canvas, POINT a_Pos, TWexButtonState a_State, bool a_Transparent);
    // Centred on one line, or engraved when disabled.
    void DrawButtonText(vcl::TCanvas& a_Canvas, const std::string& a_Caption, const RECT& a_TextBounds,
                        TWexButtonState a_State);
    // Where glyph and caption go in a_Client moved by a_Offset. A margin or spacing of -1
    // is worked out so that glyph and text sit centred.
    void CalcButtonLayout(vcl::TCanvas& a_Canvas, const RECT& a_Client, POINT a_Offset,
                          const std::string& a_Caption, TWexButtonLayout a_Layout, int a_Margin,
                          int a_Spacing, bool a_ShowCaption, POINT& a_GlyphPos, RECT& a_TextBounds);
    // Lays out and draws glyph and caption; the text bounds.
    RECT Draw(vcl::TCanvas& a_Canvas, const RECT& a_Client, POINT a_Offset, const std::string& a_Caption,
              TWexButtonLayout a_Layout, int a_Margin, int a_Spacing, TWexButtonState a_State,
              bool a_Transparent, bool a_ShowCaption);

private:
    void GlyphChanged(vcl::TObject* a_Sender);

    vcl::TBitmap m_Original;
    TGlyphList* m_GlyphList = nullptr;
    std::array<int, 4> m_Indexes = {-1, -1, -1, -1};
    vcl::TColor m_TransparentColor = vcl::clOlive;
    int m_NumGlyphs = 1;
    vcl::TNotifyEvent m_OnChange;
};
