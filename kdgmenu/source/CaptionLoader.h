#pragma once
// The caption loader: fonts, captions, hints and positions of a form's components
// from "settings\MenuCaps.ini", one section per form class. Every key that is missing
// is written with its default first, so the file names every key a form reads once
// the form was shown. The defaults come from section [Default], read once.

#include "vcl/Font.h"

#include <array>
#include <cstdint>
#include <string>

namespace vcl
{
class TForm;
}

constexpr const char* MENU_CAPS_NAME = "settings\\MenuCaps.ini";
constexpr const char* CAPTION_DEFAULT_SECTION = "Default";

struct TDefaultValues
{
    std::string Caption;
    std::string Hint;
    int32_t Font = 0;
    vcl::TFontStyles FontStyles = 0;
    std::string FontName;
    int32_t FontSize = 0;
    int32_t BtnFontSize = 0;
    int32_t FontColor = 0;
    int32_t BtnFontColor = 0;
    int32_t DisabledFontColor = 0;
    int32_t MouseCheckDelay = 0;
    std::array<int32_t, 10> ColWidth{};
};

// [Default] of the caption file, read (and completed) on first use.
const TDefaultValues& DefaultValues();

// The key's value; a_Default is written under it first when it is missing.
std::string ReadCapString(const std::string& a_Section, const std::string& a_Key,
                          const std::string& a_Default);
int32_t ReadCapInteger(const std::string& a_Section, const std::string& a_Key, int32_t a_Default);

// Each of "fsBold", "fsItalic", "fsUnderline", "fsStrikeOut" found anywhere in the
// text adds its style; order, separators and other text do not count.
vcl::TFontStyles StrToFontStyles(const std::string& a_Text);
// The names of the styles present, in that order, joined by ",".
std::string FontStylesToStr(vcl::TFontStyles a_Styles);

// Applies the section named after the form's class to every component the form owns.
void LoadFormCaptions(vcl::TForm* a_Form);
