// The menu program's entry.

#include "ExceptionLogger.h"
#include "MenuProgram.h"

#include "vcl/CommandLine.h"
#include "win32/GameFolder.h"

#include <cstdlib>

int main(int argc, char** argv)
{
    vcl::SetCommandLine(argc, argv);
    // Every menu path starts in the program file's folder, wherever it was started from.
    win32::SetGameFolder(win32::ProgramFolder());
    RunMenuProgram();
    return FailedWhileEnding() || EndedByError() ? EXIT_FAILURE : EXIT_SUCCESS;
}
