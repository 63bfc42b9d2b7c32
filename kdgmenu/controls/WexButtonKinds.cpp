/*
 * Supplies the fixed data and the shared glyph bitmaps behind the predefined button kinds. A
 * kind's value indexes both the constant table and the bitmap cache, and each bitmap is drawn from
 * its table row's resource name on first request and then reused. The cache can be emptied at any
 * time and refills on demand, but references handed out earlier end with it.
 */
#include "WexButtonKinds.h"

#include <array>
#include <memory>

// One switch for the whole program: TWexButton::WndProc reads it on each Enter or Esc dialog key,
// so clearing it stops those keys for every such button at once. TWexButton2 does not consult it.
bool DialogKeysEnabled = true;

namespace
{
// Rows are found by position, so their order must follow the enumeration's values; a row inserted
// on one side only would shift every later kind to the wrong texts and glyph. Only the OK and
// Annuleren rows carry a modal result other than mrNone. An ampersand marks the access key of a
// caption.
const std::array<TWexButtonKindInfo, WEX_BUTTON_KIND_COUNT> kKinds = {{
    {"", "", "", vcl::mrNone},
    {"WB_OK", "OK", "OK", vcl::mrOk},
    {"WB_ANNULEREN", "Annuleren", "Annuleren", vcl::mrCancel},
    {"WB_HELP", "Help", "Help", vcl::mrNone},
    {"WB_ALLESMARKEREN", "Alles &Markeren", "Alles Markeren", vcl::mrNone},
    {"WB_NIETSMARKEREN", "Alles &Demarkeren", "Alles Demarkeren", vcl::mrNone},
    {"WB_LIJSTACTIES", "&Acties", "Acties", vcl::mrNone},
    {"WB_LIJSTEIGENSCHAPPEN", "&Eigenschappen", "Eigenschappen", vcl::mrNone},
    {"WB_LIJSTSLUITEN", "Sluiten", "Sluiten", vcl::mrNone},
    {"WB_LIJSTHELP", "Help", "Help", vcl::mrNone},
    {"WB_LIJSTTOEVOEGEN", "Toevoegen", "Toevoegen (Ins)", vcl::mrNone},
    {"WB_LIJSTWIJZIGEN", "Wijzigen", "Wijzigen (F2)", vcl::mrNone},
    {"WB_LIJSTVERWIJDEREN", "Verwijderen", "Verwijderen (Del)", vcl::mrNone},
    {"WB_LINKS", "Vorige", "Vorige", vcl::mrNone},
    {"WB_RECHTS", "Volgende", "Volgende", vcl::mrNone},
    {"WB_VORIGE", "Vorige", "Vorige", vcl::mrNone},
    {"WB_VOLGENDE", "Volgende", "Volgende", vcl::mrNone},
    {"WB_OPENEN", "Openen", "Openen... (Ctrl+O)", vcl::mrNone},
    {"WB_OPSLAAN", "Opslaan", "Opslaan (Ctrl+S)", vcl::mrNone},
    {"WB_PRINTERINSTELLINGEN", "Printer instellingen", "Printer instellingen", vcl::mrNone},
    {"WB_REKENMACHINE", "", "", vcl::mrNone},
    {"WB_KALENDER", "", "", vcl::mrNone},
    {"WB_DIRECTORY", "", "", vcl::mrNone},
    {"WB_FONT", "", "", vcl::mrNone},
    {"WB_KLEUR", "", "", vcl::mrNone},
    {"WB_STANDAARD", "Standaard", "Standaard", vcl::mrNone},
    {"WB_ZOEKEN", "Zoeken", "Zoeken... (Ctrl+F3)", vcl::mrNone},
    {"WB_AFDRUKKEN", "Af&drukken", "Afdrukken... (Ctrl+P)", vcl::mrNone},
    {"WB_SLUITEN", "Sluiten", "Sluiten", vcl::mrNone},
    {"WB_LIST_LARGEICONS", "", "Grote pictogrammen", vcl::mrNone},
    {"WB_LIST_SMALLICONS", "", "Kleine pictogrammen", vcl::mrNone},
    {"WB_LIST_LIST", "", "Lijst", vcl::mrNone},
    {"WB_LIST_DETAILS", "", "Details", vcl::mrNone},
    {"WB_ZOEKEN_EERSTE", "Zoek eerste", "Zoeken... (Ctrl+F3)", vcl::mrNone},
    {"WB_ZOEKEN_VOLGENDE", "Zoek volgende", "Volgende zoeken (F3)", vcl::mrNone},
    {"WB_ZOEKEN_VORIGE", "Zoek vorige", "Vorige zoeken (Shift+F3)", vcl::mrNone},
    {"WB_KNIPPEN", "Knippen", "Knippen (Ctrl+X)", vcl::mrNone},
    {"WB_KOPIEREN", "Kopi\xEBren", "Kopi\xEBren Ctrl+C)", vcl::mrNone},
    {"WB_PLAKKEN", "Plakken", "Plakken (Ctrl+V)", vcl::mrNone},
    {"WB_LIJSTTOEVOEGEN_MENU", "Toevoegen", "Toevoegen", vcl::mrNone},
    {"WB_STATUS_NEG", "Negatief", "Negatieve beoordeling", vcl::mrNone},
    {"WB_STATUS_NEUTR", "Neutraal", "Neutrale beoordeling", vcl::mrNone},
    {"WB_STATUS_POS", "Positief", "Positieve beoordeling", vcl::mrNone},
    {"WB_VERVANGEN", "Vervang", "Vervangen", vcl::mrNone},
    {"WB_ALLES_VERVANGEN", "Vervang alles", "Alles vervangen", vcl::mrNone},
}};

// Slots start empty, and the bkCustom slot stays so because GetBitBtnGlyph refuses that kind.
std::array<std::unique_ptr<vcl::TBitmap>, WEX_BUTTON_KIND_COUNT> MODULE_Glyphs;
} // namespace

const TWexButtonKindInfo& ButtonKindInfo(TWexButtonKind a_Kind)
{
    // The range check comes before the indexing, so a value outside the enumeration reads the
    // bkCustom row instead of memory beyond the table.
    const bool known = a_Kind >= bkCustom && a_Kind <= bkReplaceAll;
    return kKinds[known ? a_Kind : bkCustom];
}

const vcl::TBitmap& GetBitBtnGlyph(TWexButtonKind a_Kind)
{
    // Stricter than ButtonKindInfo: bkCustom is refused too, and the caller gets an exception
    // rather than a substitute.
    const bool known = a_Kind > bkCustom && a_Kind <= bkReplaceAll;
    if (!known)
    {
        throw EResNotFound("Resource " + std::to_string(static_cast<int>(a_Kind)) + " not found");
    }
    auto& glyph = MODULE_Glyphs[a_Kind];
    if (glyph == nullptr)
    {
        auto made = std::make_unique<vcl::TBitmap>();
        DrawKindGlyph(kKinds[a_Kind].Resource, *made);
        // Stored only once drawing has succeeded, so an exception leaves the slot empty and the
        // next request draws again instead of returning a half-made bitmap.
        glyph = std::move(made);
    }
    return *glyph;
}

void FreeBitBtnGlyphs()
{
    for (auto& glyph : MODULE_Glyphs)
    {
        // Ends every reference that GetBitBtnGlyph has returned, so callers must ask again
        // afterwards; an empty slot is simply left empty.
        glyph.reset();
    }
}

void ResetWexButtons()
{
    // Together with the switch below, this returns the module's changeable state to what it was at
    // program start.
    FreeBitBtnGlyphs();
    DialogKeysEnabled = true;
}
