// wsasm: assembles a script listing into an object file.
#include "WSAssembler.h"

#include <cstdio>
#include <fstream>
#include <sstream>

// Returns 2 for wrong usage, 1 when reading, assembling or writing fails, and 0 on success.
int main(int argc, char** argv)
{
    if (argc != 3)
    {
        std::fprintf(stderr, "usage: wsasm <listing> <object file>\n");
        return 2;
    }
    std::ifstream in(argv[1]);
    if (!in)
    {
        std::fprintf(stderr, "wsasm: cannot read %s\n", argv[1]);
        return 1;
    }
    std::stringstream source;
    source << in.rdbuf();
    try
    {
        CWSObjectBuilder builder;
        CWSAssemble(source.str(), builder);
        // Reached only once the whole listing has assembled, so a faulty listing leaves an
        // existing object file as it was.
        builder.WriteFile(argv[2]);
    }
    catch (const std::exception& error)
    {
        std::fprintf(stderr, "%s: %s\n", argv[1], error.what());
        return 1;
    }
    return 0;
}
