/*
 * Turns a table of rows into named button definitions and later fills them with pictures.
 * CreateButtonDefinitions makes one component per row and returns entries that carry the base name
 * and insets on to the second step. ReadDefGraphics then loads the pictures of each entry and, for
 * rows with insets, computes the caption rectangle again, because the up picture may have changed
 * the size. The entries hold plain pointers to components of the owner, so they are usable only
 * while those live.
 */
#include "DataButtonDefs.h"

#include "Targa.h"

namespace
{
enum class TCaptionPlace
{
    LeftMiddle,   // centred vertically, left-aligned
    BottomCentre, // the bottom strip, centred
    Centre,
};

enum class TCaptionFont
{
    ComicWhite,
    ComicDefault, // the default text colour
    ArialBoldBlack,
    ArialDefault,
    ArialBlack,
};

enum class TKeying
{
    Fuchsia,       // transparent through fuchsia, translucent
    BlackOpaque,   // black key colour, not transparent, translucent
    FuchsiaOpaque, // fuchsia key colour, not transparent, translucent
    TealSolid,     // teal key colour, not transparent, not translucent
    BlackSolid,    // black key colour, not transparent, not translucent
};

// One button kind. Name becomes the component name that lookups use; BaseName is the front part of
// the picture file names, and several rows may share it. Width and Height are start values,
// replaced by the size of the up picture when that is found.
struct TDefRow
{
    const char* Name;
    const char* BaseName;
    int Width;
    int Height;
    TCaptionPlace Place;
    TCaptionFont Font;
    TKeying Keying;
    // When false, the caption rectangle made at creation is not computed again: it covers the
    // Width and Height given here, whatever size the up picture has.
    bool HasInsets;
    TCaptionInsets Insets;
};

constexpr TCaptionInsets BUTTON_INSETS{60, 0, 15, 0};
constexpr TCaptionInsets STRIP_INSETS{0, 0, 0, 16};

using enum TCaptionPlace;
using enum TCaptionFont;
using enum TKeying;

// Names are lookup keys and must match the callers' strings; nothing in this code depends on the
// row order. Rows such as "gdfLevel1Btn" and "gdfPLevel1" share the base name "0400" and still
// become two definitions that can be changed apart.
constexpr TDefRow BUTTON_DEFS[] = {
    {"gdfBtn", "0004", 175, 67, LeftMiddle, ComicWhite, Fuchsia, true, BUTTON_INSETS},
    {"gdfQuitBtn", "0216", 175, 67, LeftMiddle, ComicWhite, BlackOpaque, true, BUTTON_INSETS},
    {"gdfOkBtn", "0217", 175, 67, LeftMiddle, ComicWhite, BlackOpaque, true, BUTTON_INSETS},
    {"gdfCancelBtn", "0216", 175, 67, LeftMiddle, ComicWhite, BlackOpaque, true, BUTTON_INSETS},
    {"gdfRadioBtn", "0006", 175, 67, LeftMiddle, ComicWhite, BlackOpaque, true, BUTTON_INSETS},
    {"gdfOptionBtn", "0219", 175, 67, LeftMiddle, ComicWhite, BlackOpaque, true, BUTTON_INSETS},
    {"gdfPlayerListBtn", "0223", 175, 67, LeftMiddle, ComicWhite, BlackOpaque, true, BUTTON_INSETS},
    {"gdfNextBtn", "0212", 175, 67, LeftMiddle, ComicWhite, BlackOpaque, true, BUTTON_INSETS},
    {"gdfPreviousBtn", "0213", 175, 67, LeftMiddle, ComicWhite, BlackOpaque, true, BUTTON_INSETS},
    {"gdfHelpBtn", "0222", 175, 67, LeftMiddle, ComicWhite, BlackOpaque, true, BUTTON_INSETS},
    {"gdfSmRadio", "x006", 175, 40, LeftMiddle, ComicWhite, BlackOpaque, true, BUTTON_INSETS},
    {"gdfSmBtn", "x004", 175, 40, LeftMiddle, ComicWhite, Fuchsia, true, BUTTON_INSETS},
    {"gdfLevel1Btn", "0400", 120, 80, BottomCentre, ComicWhite, BlackOpaque, true, STRIP_INSETS},
    {"gdflevel2Btn", "0401", 120, 80, BottomCentre, ComicWhite, BlackOpaque, true, STRIP_INSETS},
    {"gdfLevel3Btn", "0402", 120, 80, BottomCentre, ComicWhite, BlackOpaque, true, STRIP_INSETS},
    {"gdfLevel4Btn", "0403", 120, 80, BottomCentre, ComicWhite, BlackOpaque, true, STRIP_INSETS},
    {"gdfLevel5Btn", "0404", 120, 80, BottomCentre, ComicWhite, BlackOpaque, true, STRIP_INSETS},
    {"gdfPLevel1", "0400", 120, 80, BottomCentre, ComicWhite, BlackOpaque, true, STRIP_INSETS},
    {"gdfPLevel2", "0401", 120, 80, BottomCentre, ComicWhite, BlackOpaque, true, STRIP_INSETS},
    {"gdfPLevel3", "0402", 120, 80, BottomCentre, ComicWhite, BlackOpaque, true, STRIP_INSETS},
    {"gdfPLevel4", "0403", 120, 80, BottomCentre, ComicWhite, BlackOpaque, true, STRIP_INSETS},
    {"gdfPLevel5", "0404", 120, 80, BottomCentre, ComicWhite, BlackOpaque, true, STRIP_INSETS},
    {"gdfPLevelX", "0700", 120, 80, BottomCentre, ComicWhite, BlackOpaque, true, STRIP_INSETS},
    {"gdfCurLevel1", "1000", 120, 80, BottomCentre, ComicWhite, BlackOpaque, true, STRIP_INSETS},
    {"gdfCurLevel2", "1001", 120, 80, BottomCentre, ComicWhite, BlackOpaque, true, STRIP_INSETS},
    {"gdfCurLevel3", "1002", 120, 80, BottomCentre, ComicWhite, BlackOpaque, true, STRIP_INSETS},
    {"gdfCurLevel4", "1003", 120, 80, BottomCentre, ComicWhite, BlackOpaque, true, STRIP_INSETS},
    {"gdfCurLevel5", "1004", 120, 80, BottomCentre, ComicWhite, BlackOpaque, true, STRIP_INSETS},
    {"gdfEasy", "0300", 100, 50, BottomCentre, ComicWhite, BlackOpaque, true, STRIP_INSETS},
    {"gdfNormal", "0301", 100, 50, BottomCentre, ComicWhite, BlackOpaque, true, STRIP_INSETS},
    {"gdfHard", "0302", 100, 50, BottomCentre, ComicWhite, BlackOpaque, true, STRIP_INSETS},
    {"gdfKeyN", "keyn", 50, 50, Centre, ArialBoldBlack, TealSolid, false, {}},
    {"gdfKeyL", "keyl", 96, 50, Centre, ArialBoldBlack, TealSolid, false, {}},
    {"gdfKeyArrowL", "karl", 50, 50, Centre, ArialDefault, BlackSolid, false, {}},
    {"gdfKeyArrowR", "karr", 50, 50, Centre, ArialBlack, BlackSolid, false, {}},
    {"gdfKeyArrowD", "kard", 50, 50, Centre, ArialDefault, BlackSolid, false, {}},
    {"gdfKeyArrowU", "karu", 50, 50, Centre, ArialBlack, BlackSolid, false, {}},
    {"gdfHeader", "Hdr", 276, 45, Centre, ComicWhite, BlackSolid, false, {}},
    {"gdfSliderBackgnd", "0016", 37, 29, Centre, ComicDefault, BlackOpaque, false, {}},
    {"gdfKeyboard", "1102", 100, 50, Centre, ComicWhite, FuchsiaOpaque, false, {}},
    {"gdfGamePad", "1101", 100, 50, Centre, ComicWhite, FuchsiaOpaque, false, {}},
    {"gdfJoyStick", "1103", 100, 50, Centre, ComicDefault, BlackOpaque, false, {}},
};

// A negative font height measures the characters without their internal leading, in pixels. At 96
// dpi, -16 is 12 points and -11 about 8.
constexpr int CAPTION_FONT_HEIGHT = -16;
constexpr int HINT_FONT_HEIGHT = -11;

void SetCaptionPlace(TGDIButtonDefinition& a_Definition, TCaptionPlace a_Place)
{
    // LeftMiddle and Centre share the vertical centring and differ only in the alignment set next.
    a_Definition.SetLayout(a_Place == BottomCentre ? vcl::TTextLayout::tlBottom : vcl::TTextLayout::tlCenter);
    a_Definition.SetAlignment(a_Place == LeftMiddle ? vcl::TAlignment::taLeftJustify
                                                    : vcl::TAlignment::taCenter);
}

void SetCaptionFont(vcl::TFont& a_Font, TCaptionFont a_Kind)
{
    const bool comic = a_Kind == ComicWhite || a_Kind == ComicDefault;
    a_Font.SetName(comic ? "Comic Sans MS" : "Arial");
    a_Font.SetHeight(CAPTION_FONT_HEIGHT);
    // ComicDefault and ArialDefault match neither branch, so the font keeps the colour it already
    // has.
    if (a_Kind == ComicWhite)
        a_Font.SetColor(vcl::clWhite);
    else if (a_Kind == ArialBoldBlack || a_Kind == ArialBlack)
        a_Font.SetColor(vcl::clBlack);
    a_Font.SetStyle(a_Kind == ArialBoldBlack ? vcl::fsBold : 0);
}

void SetKeying(TGDIButtonDefinition& a_Definition, TKeying a_Keying)
{
    const bool fuchsia = a_Keying == Fuchsia || a_Keying == FuchsiaOpaque;
    // tmFixed makes the colour set below the key colour, where the automatic mode would take it
    // from a pixel of the picture.
    a_Definition.SetTransparentMode(vcl::TTransparentMode::tmFixed);
    a_Definition.SetTransparentColor(fuchsia                 ? vcl::clFuchsia
                                     : a_Keying == TealSolid ? vcl::clTeal
                                                             : vcl::clBlack);
    // All five kinds set a key colour, but only Fuchsia switches transparency on.
    a_Definition.SetTransparent(a_Keying == Fuchsia);
    a_Definition.SetTranslucencyFactor(255);
    // The factor above is the same for all kinds; this switch is what tells the two solid ones
    // from the rest.
    a_Definition.SetTranslucent(a_Keying != TealSolid && a_Keying != BlackSolid);
}

// Loads base name + suffix into the links; true when found.
bool LoadState(TBitmapManager& a_Bitmaps, TGDIButtonDefinition& a_Definition, const std::string& a_Name,
               std::initializer_list<int> a_Links)
{
    // The picture is read once and assigned to each link, so states that look alike need only one
    // file. When it isn't found the links keep what they had, and the bitmap manager has traced
    // the name.
    TTarga targa;
    if (!a_Bitmaps.GetTargaFromFile(a_Name, &targa))
        return false;
    for (const int link : a_Links)
        a_Definition.GetLink(link).Assign(targa);
    return true;
}
} // namespace

std::vector<TButtonDefEntry> CreateButtonDefinitions(vcl::TComponent* a_Owner)
{
    std::vector<TButtonDefEntry> entries;
    for (const TDefRow& row : BUTTON_DEFS)
    {
        // The definition belongs to a_Owner; the entry pushed below only refers to it.
        auto* definition = vcl::CreateComponent<TGDIButtonDefinition>(a_Owner);
        definition->SetName(row.Name);
        definition->SetWidth(row.Width);
        definition->SetHeight(row.Height);
        SetCaptionPlace(*definition, row.Place);
        SetCaptionFont(definition->Font(), row.Font);
        definition->HintFont().SetName("Comic Sans MS");
        definition->HintFont().SetHeight(HINT_FONT_HEIGHT);
        SetKeying(*definition, row.Keying);
        // Empty insets give the whole area. This must follow SetWidth and SetHeight, since the
        // rectangle is computed from them.
        SetGDIBtnCaptionRect(*definition, {});
        entries.push_back({row.Name, row.BaseName, definition, row.HasInsets, row.Insets});
    }
    return entries;
}

void LoadGDIBtnDefGraphics(TBitmapManager& a_Bitmaps, TGDIButtonDefinition& a_Definition,
                           const std::string& a_BaseName)
{
    // The suffix selects the state: base name "0004" gives "00040000" for up, "00040001" for
    // hovered and focused, "00040002" for down and "00040003" for disabled. Each is optional, and
    // a missing one doesn't stop the others.
    if (LoadState(a_Bitmaps, a_Definition, a_BaseName + "0000", {TGDICustomButtonDefinition::UP_LINK}))
    {
        // The up picture alone sets the size. The other states aren't measured, so their pictures
        // should have the same dimensions.
        const vcl::TGraphic& up = a_Definition.GetGraphic(TGDICustomButtonDefinition::UP_LINK);
        a_Definition.SetWidth(up.Width());
        a_Definition.SetHeight(up.Height());
    }
    LoadState(a_Bitmaps, a_Definition, a_BaseName + "0002", {TGDICustomButtonDefinition::DOWN_LINK});
    LoadState(a_Bitmaps, a_Definition, a_BaseName + "0001",
              {TGDICustomButtonDefinition::HOVERED_LINK, TGDICustomButtonDefinition::FOCUSED_LINK});
    LoadState(a_Bitmaps, a_Definition, a_BaseName + "0003", {TGDICustomButtonDefinition::DISABLED_LINK});
}

void ReadDefGraphics(TBitmapManager& a_Bitmaps, const std::vector<TButtonDefEntry>& a_Entries)
{
    for (const TButtonDefEntry& entry : a_Entries)
    {
        LoadGDIBtnDefGraphics(a_Bitmaps, *entry.Definition, entry.BaseName);
        // Done after loading, because the right and bottom edges depend on the size. With Left 60
        // and Right 15, an up picture 180 wide moves the right edge from the table's 160 to 165.
        if (entry.HasInsets)
            SetGDIBtnCaptionRect(*entry.Definition, entry.Insets);
    }
}

// Insets are distances from the four edges, turned into corner points. On a 175 by 67 definition,
// Left 60, Right 15 and no Top or Bottom give (60, 0) to (160, 67); a Bottom of 16 on a height of
// 80 ends the rectangle at 64. Nothing is clamped, so the insets must fit the size. A later change
// of size needs another call.
void SetGDIBtnCaptionRect(TGDIButtonDefinition& a_Definition, const TCaptionInsets& a_Insets)
{
    TCaptionRect& rect = a_Definition.CaptionRect();
    rect.SetTopLeft({a_Insets.Left, a_Insets.Top});
    rect.SetBottomRight({a_Definition.Width() - a_Insets.Right, a_Definition.Height() - a_Insets.Bottom});
}
