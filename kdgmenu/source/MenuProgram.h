#pragma once
// The menu program's body: checks the command line ("/FIRSTTIME" or "/DEFAULT"),
// starts the trace, switches the display to 800 x 600 unless the settings ask for a
// window, starts the DAO module (COM for this thread), runs the main form until it is
// closed and undoes it all in reverse order.

constexpr const char* APPLICATION_TITLE = "Kadro Menu";
constexpr int MENU_STRING_NO_SWITCH = 18;

// [GENERAL] Windowed of the program folder's "settings\menu.ini".
bool IsWindowed();
// Runs the menu with the parameters vcl::SetCommandLine holds.
void RunMenuProgram();
