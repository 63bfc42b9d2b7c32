/*
 * Fills a form's components from an ini file and adds the keys it misses to that file, so reading
 * also writes. LoadFormCaptions hands each owned component to LoadComponent, which picks the
 * settings by the component's type and asks the ReadCap functions for keys such as
 * "btnReqOk.Caption" in the section of the form's class. They share one caption file object,
 * opened on the first read and kept with its [Default] values until the finalize procedure frees
 * it. A control's current position is its default, so controls must be placed before their form is
 * loaded.
 */
#include "CaptionLoader.h"

#include "MenuUtils.h"

#include "Finalize.h"
#include "GDIButton.h"
#include "WexGraphicButton.h"

#include "vcl/Button.h"
#include "vcl/Edit.h"
#include "vcl/Form.h"
#include "vcl/Forms.h"
#include "vcl/Image.h"
#include "vcl/IniFiles.h"
#include "vcl/Label.h"
#include "vcl/SysUtils.h"

#include <cmath>
#include <memory>

namespace
{
constexpr int32_t WINDOW_TEXT_COLOR = static_cast<int32_t>(0x80000008);
constexpr int POINTS_PER_INCH = 72;

struct TFontStyleName
{
    vcl::TFontStyles Style;
    const char* Name;
};
// Both conversions go through this table, so a style added here works in both directions; its
// order is the order of the names in the written text.
constexpr TFontStyleName FONT_STYLE_NAMES[] = {
    {vcl::fsBold, "fsBold"},
    {vcl::fsItalic, "fsItalic"},
    {vcl::fsUnderline, "fsUnderline"},
    {vcl::fsStrikeOut, "fsStrikeOut"},
};

struct TCaptionFile
{
    explicit TCaptionFile(std::string a_FileName) : File(std::move(a_FileName)) {}
    vcl::TIniFile File;
    TDefaultValues Defaults;
};
std::unique_ptr<TCaptionFile> MODULE_CaptionFile;

// Leaves the pointer null, so a later read would open the file again.
void FreeCaptionFile()
{
    MODULE_CaptionFile.reset();
}

TDefaultValues ReadDefaultValues()
{
    const std::string section = CAPTION_DEFAULT_SECTION;
    TDefaultValues values;
    values.Caption = ReadCapString(section, "Caption", "<No Value>");
    values.Hint = ReadCapString(section, "Hint", "");
    values.Font = ReadCapInteger(section, "Font", 1);
    values.FontStyles = StrToFontStyles(ReadCapString(section, "FontStyles", FontStylesToStr(0)));
    values.FontName = ReadCapString(section, "FontName", "Comic Sans MS");
    values.FontSize = ReadCapInteger(section, "FontSize", 10);
    values.BtnFontSize = ReadCapInteger(section, "BtnFontSize", 10);
    values.FontColor = ReadCapInteger(section, "FontColor", 0xFFFFFF);
    values.BtnFontColor = ReadCapInteger(section, "BtnFontColor", 0xFFFFFF);
    values.DisabledFontColor = ReadCapInteger(section, "DisabledFontColor", 0xC0C0C0);
    values.MouseCheckDelay = ReadCapInteger(section, "MouseCheckDelay", 60);
    // The keys run from "ColWidth0" to "ColWidth9".
    for (size_t n = 0; n < values.ColWidth.size(); ++n)
        values.ColWidth[n] = ReadCapInteger(section, "ColWidth" + std::to_string(n), 100);
    return values;
}

TCaptionFile& CaptionFile()
{
    if (!MODULE_CaptionFile)
    {
        // The object must be stored before ReadDefaultValues runs: that function reads through
        // ReadCapString, which calls CaptionFile again, and with the pointer still null this would
        // recurse without end.
        MODULE_CaptionFile = std::make_unique<TCaptionFile>(AppPath() + MENU_CAPS_NAME);
        ActivateFinalizeProcedure(&FreeCaptionFile);
        MODULE_CaptionFile->Defaults = ReadDefaultValues();
    }
    return *MODULE_CaptionFile;
}

// Style, name, size and colour of a text control's font, starting from the hint font.
void LoadFont(vcl::TFont& a_Font, const std::string& a_Section, const std::string& a_Prefix, int32_t a_Size,
              int32_t a_Color)
{
    const TDefaultValues& defaults = DefaultValues();
    // The hint font supplies whatever the four keys below do not set. It has to come first, or it
    // would overwrite them.
    a_Font.Assign(vcl::Screen().HintFont());
    a_Font.SetStyle(StrToFontStyles(ReadCapString(a_Section, a_Prefix + "FontStyles", FontStylesToStr(0))));
    a_Font.SetName(ReadCapString(a_Section, a_Prefix + "FontName", defaults.FontName));
    a_Font.SetSize(ReadCapInteger(a_Section, a_Prefix + "FontSize", a_Size));
    a_Font.SetColor(static_cast<vcl::TColor>(ReadCapInteger(a_Section, a_Prefix + "FontColor", a_Color)));
}

// The file moves a control but does not resize it: width and height are passed back unchanged.
// Missing keys are written with the current Left and Top.
void LoadPosition(vcl::TControl& a_Control, const std::string& a_Section, const std::string& a_Prefix)
{
    const int left = ReadCapInteger(a_Section, a_Prefix + "Left", a_Control.Left());
    const int top = ReadCapInteger(a_Section, a_Prefix + "Top", a_Control.Top());
    a_Control.SetBounds(left, top, a_Control.Width(), a_Control.Height());
}

// Labels and push buttons: font, caption, hint, the height of the point size at 96
// pixels per inch, position.
void LoadTextControl(vcl::TControl& a_Control, const std::string& a_Section, const std::string& a_Prefix,
                     int32_t a_Size, int32_t a_Color)
{
    const TDefaultValues& defaults = DefaultValues();
    LoadFont(a_Control.Font(), a_Section, a_Prefix, a_Size, a_Color);
    a_Control.SetCaption(ReadCapString(a_Section, a_Prefix + "Caption", defaults.Caption));
    a_Control.SetHint(ReadCapString(a_Section, a_Prefix + "Hint", defaults.Hint));
    const int size = a_Control.Font().Size();
    // Points become pixels: 10 points * 96 / 72 = 13.33, rounded to 13. The minus sign asks
    // Windows for the height of the characters instead of the whole cell.
    a_Control.Font().SetHeight(-static_cast<int>(
        std::lround(static_cast<double>(size) * vcl::kScreenPixelsPerInch / POINTS_PER_INCH)));
    LoadPosition(a_Control, a_Section, a_Prefix);
}

void LoadComponent(vcl::TComponent* a_Component, const std::string& a_Section)
{
    const TDefaultValues& defaults = DefaultValues();
    // The component's name is part of each key, so renaming a component leaves its old settings
    // unused in the file and starts new ones from the defaults.
    const std::string prefix = a_Component->Name() + ".";
    if (auto* image = dynamic_cast<vcl::TImage*>(a_Component))
        LoadPosition(*image, a_Section, prefix);
    if (auto* label = dynamic_cast<vcl::TLabel*>(a_Component))
        LoadTextControl(*label, a_Section, prefix, defaults.FontSize, defaults.FontColor);
    if (auto* button = dynamic_cast<vcl::TButton*>(a_Component))
    {
        LoadTextControl(*button, a_Section, prefix, defaults.BtnFontSize, defaults.BtnFontColor);
        if (auto* graphicButton = dynamic_cast<TWexGraphicButton*>(button))
            graphicButton->SetDisabledFontColor(static_cast<vcl::TColor>(
                ReadCapInteger(a_Section, prefix + "DisabledFontColor", defaults.DisabledFontColor)));
    }
    if (auto* skinned = dynamic_cast<TGDIButton*>(a_Component))
    {
        skinned->SetCaption(ReadCapString(a_Section, prefix + "Caption", defaults.Caption));
        LoadPosition(*skinned, a_Section, prefix);
        // The default is the button's own delay, not MouseCheckDelay of [Default]. A negative
        // number is refused before the unsigned cast, which would turn -1 into 4294967295.
        const int32_t delay = ReadCapInteger(a_Section, prefix + "MouseCheckDelay",
                                             static_cast<int32_t>(skinned->MouseCheckDelay()));
        if (delay < 0)
            throw vcl::ERangeError("Range check error");
        skinned->SetMouseCheckDelay(static_cast<uint32_t>(delay));
    }
    if (auto* edit = dynamic_cast<vcl::TEdit*>(a_Component))
    {
        // Unlike labels, edit boxes fall back to WINDOW_TEXT_COLOR instead of the FontColor of
        // [Default], and their caption is not read.
        LoadFont(edit->Font(), a_Section, prefix, defaults.FontSize, WINDOW_TEXT_COLOR);
        edit->SetHint(ReadCapString(a_Section, prefix + "Hint", defaults.Hint));
        LoadPosition(*edit, a_Section, prefix);
    }
}
} // namespace

const TDefaultValues& DefaultValues()
{
    return CaptionFile().Defaults;
}

std::string ReadCapString(const std::string& a_Section, const std::string& a_Key,
                          const std::string& a_Default)
{
    vcl::TIniFile& file = CaptionFile().File;
    // A key that exists is left alone, so a value edited by hand in the file stays.
    if (!file.ValueExists(a_Section, a_Key))
        file.WriteString(a_Section, a_Key, a_Default);
    return file.ReadString(a_Section, a_Key, a_Default);
}

int32_t ReadCapInteger(const std::string& a_Section, const std::string& a_Key, int32_t a_Default)
{
    vcl::TIniFile& file = CaptionFile().File;
    if (!file.ValueExists(a_Section, a_Key))
        file.WriteInteger(a_Section, a_Key, a_Default);
    return file.ReadInteger(a_Section, a_Key, a_Default);
}

vcl::TFontStyles StrToFontStyles(const std::string& a_Text)
{
    vcl::TFontStyles styles = 0;
    for (const TFontStyleName& entry : FONT_STYLE_NAMES)
    {
        // A case-sensitive search for the name: "[fsBold, fsItalic]" sets both styles, "fsbold"
        // sets none.
        if (a_Text.find(entry.Name) != std::string::npos)
            styles |= entry.Style;
    }
    return styles;
}

std::string FontStylesToStr(vcl::TFontStyles a_Styles)
{
    std::string text;
    for (const TFontStyleName& entry : FONT_STYLE_NAMES)
    {
        if ((a_Styles & entry.Style) == 0)
            continue;
        // The comma goes before each name but the first: bold with underline gives
        // "fsBold,fsUnderline".
        if (!text.empty())
            text += ",";
        text += entry.Name;
    }
    return text;
}

void LoadFormCaptions(vcl::TForm* a_Form)
{
    const std::string section = a_Form->ClassName();
    for (int n = 0; n < a_Form->ComponentCount(); ++n)
        LoadComponent(a_Form->Components(n), section);
}
