#pragma once
// The 44 predefined kinds of the library's glyph buttons: each has a glyph of two
// 16 x 16 images side by side (normal, then disabled) drawn on first use and kept by
// the module until FreeBitBtnGlyphs, a caption for TWexButton, a hint for
// TWexSpeedButton and a modal result. Also the switch with which an open drop-down
// stops default and cancel buttons from taking Enter and Esc.

#include "vcl/Bitmap.h"
#include "vcl/Form.h"
#include "vcl/SysUtils.h"

#include <string>

enum TWexButtonKind
{
    bkCustom,
    bkOK,
    bkCancel,
    bkHelp,
    bkSelectAll,
    bkUnselectAll,
    bkListActions,
    bkListProperties,
    bkListClose,
    bkListHelp,
    bkListAdd,
    bkListEdit,
    bkListDelete,
    bkLeft,
    bkRight,
    bkPrior,
    bkNext,
    bkOpen,
    bkSave,
    bkPrinterSetup,
    bkCalculator,
    bkCalendar,
    bkDirectory,
    bkFont,
    bkColor,
    bkDefault,
    bkSearch,
    bkPrint,
    bkClose,
    bkListLargeIcons,
    bkListSmallIcons,
    bkListList,
    bkListDetails,
    bkSearchFirst,
    bkSearchNext,
    bkSearchPrior,
    bkCut,
    bkCopy,
    bkPaste,
    bkListAddMenu,
    bkNegative,
    bkNeutral,
    bkPositive,
    bkReplace,
    bkReplaceAll,
};
constexpr int WEX_BUTTON_KIND_COUNT = bkReplaceAll + 1;

struct TWexButtonKindInfo
{
    const char* Resource; // the glyph's name; empty for bkCustom
    const char* Caption;  // empty: the kind has none
    const char* Hint;     // empty: the kind has none
    vcl::TModalResult ModalResult;
};

// A resource the program does not hold: "Resource <name> not found".
class EResNotFound : public vcl::Exception
{
public:
    using Exception::Exception;
};

// The kind's table entry; a value outside the kinds reads as bkCustom.
const TWexButtonKindInfo& ButtonKindInfo(TWexButtonKind a_Kind);
// The kind's glyph, made on the first call and kept; bkCustom has none and raises
// EResNotFound.
const vcl::TBitmap& GetBitBtnGlyph(TWexButtonKind a_Kind);
// Frees the glyphs made so far (the module's end).
void FreeBitBtnGlyphs();
// For tests: the glyphs freed and DialogKeysEnabled true again.
void ResetWexButtons();

// Draws the glyph of that resource name into a_Glyph (32 x 16, olive where it is
// transparent); EResNotFound for a name the program does not draw.
void DrawKindGlyph(const std::string& a_Resource, vcl::TBitmap& a_Glyph);

// While false the default and cancel buttons ignore Enter and Esc; true at first.
extern bool DialogKeysEnabled;
