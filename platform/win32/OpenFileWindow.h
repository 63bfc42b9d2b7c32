#pragma once
// The open-file dialog as a window on the screen: a captioned pop-up with the folder,
// the list of its folders and files, the name field, the filter and OK and Cancel,
// answered with keys and the mouse in its own modal loop.

#include "win32/DialogDrawing.h"
#include "win32/OpenFileDialog.h"

#include <string>
#include <vector>

namespace win32::openfile
{
// True with the full name confirmed; false when cancelled, closed or when the window
// cannot be made. A quit request ends it as a cancel and stays queued for the caller.
bool RunOpenFileWindow(const OPENFILENAMEA& a_Request, std::string& a_Chosen);
// The labels' and buttons' captions and the room each has.
std::vector<win32::dialogdraw::Caption> OpenFileCaptions();
} // namespace win32::openfile
