/*
 * Fills a shared table of button kinds from data compiled into the program: the names here,
 * captions and hints from ButtonKindInfo, and pictures redrawn from GetBitBtnGlyph.
 * GetKindResource makes the table on first use and registers FreeKindResource for the program's
 * end; LoadFromResource does the filling through ReadKindsResource, which accepts one resource
 * name. References handed out by GetKindResource or by the collection last only until the table is
 * freed or cleared.
 */
#include "WexKindResource.h"

#include "WexButtonKinds.h"

#include "Finalize.h"

#include "crt/CodePage.h"
#include "win32/GdiBlit.h"

#include <array>

namespace
{
// The kinds resource holds the button kinds of WexButtonKinds under their own names, in
// the same order, with the same captions and hints; its glyphs are cells of 18 x 18,
// or 13 x 13 for the small buttons beside edits.
constexpr std::array<const char*, WEX_BUTTON_KIND_COUNT - 1> kKindNames = {
    "WK_OK",          "WK_CANCEL",         "WK_HELP",        "WK_SELECTALL",      "WK_UNSELECTALL",
    "WK_LISTACTIONS", "WK_LISTPROPERTIES", "WK_LISTCLOSE",   "WK_LISTHELP",       "WK_LISTADD",
    "WK_LISTEDIT",    "WK_LISTDELETE",     "WK_LEFT",        "WK_RIGHT",          "WK_PRIOR",
    "WK_NEXT",        "WK_OPEN",           "WK_SAVE",        "WK_PRINTERSETUP",   "WK_CALCULATOR",
    "WK_CALENDAR",    "WK_DIRECTORY",      "WK_FONT",        "WK_COLOR",          "WK_DEFAULT",
    "WK_SEARCH",      "WK_PRINT",          "WK_CLOSE",       "WK_LISTLARGEICONS", "WK_LISTSMALLICONS",
    "WK_LISTLIST",    "WK_LISTDETAILS",    "WK_SEARCHFIRST", "WK_SEARCHNEXT",     "WK_SEARCHPRIOR",
    "WK_CUT",         "WK_COPY",           "WK_PASTE",       "WK_LISTADDMENU",    "WK_NEGATIVE",
    "WK_NEUTRAL",     "WK_POSITIVE",       "WK_REPLACE",     "WK_REPLACEALL",
};

constexpr int kCell = 18;
constexpr int kSmallCell = 13;

// A range test, so it relies on the enumerators from bkCalculator to bkColor standing together:
// five kinds by the order of kKindNames. A kind inserted between them becomes small too.
bool IsSmallKind(TWexButtonKind a_Kind)
{
    return a_Kind >= bkCalculator && a_Kind <= bkColor;
}

// The kind's two images, each centred in (or shrunk to) a cell of the resource's size,
// on the olive field the glyphs share.
void MakeKindGlyph(TWexButtonKind a_Kind, vcl::TBitmap& a_Glyph)
{
    const vcl::TBitmap& source = GetBitBtnGlyph(a_Kind);
    // The source is a strip of two square images, so its height is also the width of one image.
    const int image = source.Height();
    const int cell = IsSmallKind(a_Kind) ? kSmallCell : kCell;
    a_Glyph.SetSize(2 * cell, cell);
    // Painting the whole strip first makes the margin around a centred image transparent, because
    // the same colour becomes the glyph's transparent colour below.
    a_Glyph.Canvas().Brush().Color = source.TransparentColor();
    a_Glyph.Canvas().FillRect({0, 0, 2 * cell, cell});
    for (int i = 0; i < 2; ++i)
    {
        if (cell >= image)
        {
            // Integer halving: a 16-pixel image in an 18-pixel cell gets an inset of 1, so the two
            // copies land at x = 1 and x = 19. An odd spare pixel falls to the right and bottom.
            const int inset = (cell - image) / 2;
            BitBlt(a_Glyph.Canvas().Handle(), i * cell + inset, inset, image, image, source.DeviceContext(),
                   i * image, 0, SRCCOPY);
        }
        else
        {
            StretchBlt(a_Glyph.Canvas().Handle(), i * cell, 0, cell, cell, source.DeviceContext(), i * image,
                       0, image, image, SRCCOPY);
        }
    }
    a_Glyph.SetTransparentColor(source.TransparentColor());
    a_Glyph.SetTransparent(true);
}

// The form resources the program carries, by name: only the kinds resource.
bool ReadKindsResource(const std::string& a_Name, TWexKinds& a_Kinds)
{
    if (a_Name != "TWEXKINDRESOURCE")
    {
        return false;
    }
    a_Kinds.Clear();
    for (int i = 0; i < static_cast<int>(kKindNames.size()); ++i)
    {
        // Names count from 0 but kinds from 1, as kind 0 has no name here: index 0, "WK_OK",
        // belongs to kind 1.
        const auto kind = static_cast<TWexButtonKind>(i + 1);
        const TWexButtonKindInfo& info = ButtonKindInfo(kind);
        TWexKind& item = a_Kinds.Add();
        item.WexKind = kKindNames[static_cast<size_t>(i)];
        item.Caption = info.Caption;
        item.Hint = info.Hint;
        vcl::TBitmap glyph;
        MakeKindGlyph(kind, glyph);
        item.SetGlyph(glyph);
    }
    return true;
}

std::unique_ptr<TWexKindResource> MODULE_KindResource;
} // namespace

std::string TWexKind::DisplayName() const
{
    return WexKind.empty() ? ClassName() : WexKind;
}

void TWexKind::Assign(const TWexKind& a_Source)
{
    Caption = a_Source.Caption;
    WexKind = a_Source.WexKind;
    Hint = a_Source.Hint;
    SetGlyph(a_Source.Glyph());
}

TWexKind& TWexKinds::Add()
{
    m_Items.push_back(std::make_unique<TWexKind>());
    return *m_Items.back();
}

void TWexKinds::Assign(const TWexKinds& a_Source)
{
    // Without this test, Clear would destroy the very kinds about to be copied.
    if (&a_Source == this)
    {
        return;
    }
    Clear();
    for (const auto& item : a_Source.m_Items)
    {
        Add().Assign(*item);
    }
}

int TWexKindResource::IndexOf(const std::string& a_Kind) const
{
    for (int i = 0; i < m_Kinds.Count(); ++i)
    {
        if (m_Kinds.Item(i).WexKind == a_Kind)
        {
            return i;
        }
    }
    return -1;
}

void TWexKindResource::LoadFromResource()
{
    const std::string name = crt::AnsiUpperCase(ClassName());
    if (!ReadKindsResource(name, m_Kinds))
    {
        throw EResNotFound("Resource " + name + " not found");
    }
}

TWexKindResource& GetKindResource()
{
    if (MODULE_KindResource == nullptr)
    {
        // Loaded into a local first: if loading throws, MODULE_KindResource stays null and the
        // next call tries again, instead of handing out a half-filled table.
        auto made = std::make_unique<TWexKindResource>(nullptr);
        made->LoadFromResource();
        MODULE_KindResource = std::move(made);
        ActivateFinalizeProcedure(&FreeKindResource);
    }
    return *MODULE_KindResource;
}

void FreeKindResource()
{
    MODULE_KindResource.reset();
}
