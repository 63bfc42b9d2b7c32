#pragma once
// The plain text of the menu's screens, dialogs and option pages: a transparent white
// label in the menu's hand-written face.

#include "vcl/Label.h"

#include <string>

constexpr const char* MENU_FONT_NAME = "Comic Sans MS";

// Owned by a_Owner, on a_Parent at (a_Left, a_Top), font height a_FontHeight.
vcl::TLabel* NewMenuLabel(vcl::TComponent* a_Owner, vcl::TWinControl* a_Parent, const std::string& a_Name,
                          int a_Left, int a_Top, int a_FontHeight);
