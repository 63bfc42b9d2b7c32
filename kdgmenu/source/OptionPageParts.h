#pragma once
// What the option pages share: their pictures from the data module's table, and the
// page and its panel sized to the page's background.

#include "GDIGraphic.h"

#include "vcl/Panel.h"

#include <string>

// Rows of the data module's picture table that the options and key dialogs show.
constexpr int DATA_IMAGE_CHOICE_PAGE = 5;    // "06150000"
constexpr int DATA_IMAGE_SLIDER_PAGE = 6;    // "00120000"
constexpr int DATA_IMAGE_SLIDER_TRACK = 7;   // "0x120000"
constexpr int DATA_IMAGE_FIRST_CONTROL = 8;  // "06010000", "06020000", "06030000"
constexpr int DATA_IMAGE_FIRST_DISPLAY = 11; // "06160000", "06170000", "06180000"

// The caption of a control before its page names it.
constexpr const char* NO_VALUE_CAPTION = "<No Value>";

// A picture of the data module's row a_Image, owned by and drawn on a_Panel, at its
// own size, blended by its alpha.
TGDIGraphic* NewPagePicture(vcl::TPanel* a_Panel, const std::string& a_Name, int a_Image);
// Shows the data module's row a_Image at its own size.
void ShowPagePicture(TGDIGraphic& a_Picture, int a_Image);
// a_Page and a_Panel take a_Background's size.
void SizePageToBackground(vcl::TControl& a_Page, vcl::TPanel& a_Panel, const TGDIGraphic& a_Background);
