#pragma once
// Text on the clipboard of the process, as the CF_TEXT block of the clipboard calls.

#include <string>

namespace vcl
{
// Replaces the clipboard's contents by a_Text; false when the clipboard is taken.
bool SetClipboardText(const std::string& a_Text);
// The clipboard's text; empty when it holds none.
std::string ClipboardText();
} // namespace vcl
