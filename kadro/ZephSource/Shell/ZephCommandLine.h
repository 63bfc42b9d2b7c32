#pragma once
// The game program's command line: options that begin with "-" or "/", separated by
// spaces. It names the world file to play, chooses game mode over the viewer and sets
// the display gamma. Errors are logged and never stop the program.

#include <string>

struct SZephCommandLine
{
    // Empty unless a world file was named.
    std::string WorldFileName;
    bool IsViewer = true;
    float Gamma = 0.0f;
};

// Applies the options of the text to a_Options, which keeps its values where the text
// says nothing. Every error is logged with WexLogError; after an error, or when the
// text asks for it, the usage text is traced once at the end.
void ZephParseCommandLine(const std::string& a_Text, SZephCommandLine& a_Options);

// The usage text, one trace line each.
void ZephTraceCommandLineUsage();
