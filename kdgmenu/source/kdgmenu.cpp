// The menu program's entry.

#include "MenuProgram.h"

#include "vcl/CommandLine.h"

int main(int argc, char** argv)
{
    vcl::SetCommandLine(argc, argv);
    RunMenuProgram();
    return 0;
}
