#pragma once
// The help window: one captioned stay-on-top window that shows a help topic, its title
// in the caption and as a heading above the text, which is broken at words and scrolls
// (scroll bar, mouse wheel, arrow keys, Page Up/Down, Home, End). Escape, Enter and its
// Close button close it. A new topic replaces the one shown and raises the window.

#include "win32/DialogDrawing.h"
#include "win32/Types.h"

#include <string>

namespace win32::help
{
// Shows the topic, making the window when none shows; null when it cannot be made.
HWND ShowHelpWindow(const std::string& a_Title, const std::string& a_Text);
// Closes the window when it shows.
void CloseHelpWindow();
// The window while it shows; null otherwise.
HWND HelpWindow();
// The scrolling text area inside it (its vertical bar holds the scroll position).
HWND HelpTextView();
// The Close button's caption in the system language and the room it has.
win32::dialogdraw::Caption HelpCloseCaption();
} // namespace win32::help
