#pragma once
// The pieces the menu's screens and dialogs put on themselves in code: labels, skinned
// buttons and radio buttons dressed by the data module's definitions, and the voice
// played in place of the one playing.

#include "GDIButton.h"
#include "GDIRadioButton.h"

#include "vcl/Label.h"

#include <string>

// A transparent label on a_Parent, white unless said otherwise.
vcl::TLabel* MakeScreenLabel(vcl::TWinControl* a_Parent, const char* a_Name, int a_Left, int a_Top,
                             int a_Width, int a_Height);
// A skinned button on a_Parent with the data module's definition a_Definition.
TGDIButton* MakeSkinButton(vcl::TWinControl* a_Parent, const char* a_Name, const RECT& a_Bounds,
                           const char* a_Definition, vcl::TNotifyEvent a_OnClick);
TGDIRadioButton* MakeSkinRadioButton(vcl::TWinControl* a_Parent, const char* a_Name, const RECT& a_Bounds,
                                     const char* a_Definition, vcl::TNotifyEvent a_OnClick);

// Stops the voice playing and plays a_Name; with a_Wait until it has ended.
void PlayNewVoice(const std::string& a_Name, bool a_Wait);
