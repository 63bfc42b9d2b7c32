/*
 * Turns the command line text into the world file name, the viewer or game mode and the gamma, and
 * offers a file dialog as another way to name the world file. The text is split at spaces, then a
 * parser walks the tokens once and writes straight into the caller's options. Errors are logged
 * and the walk goes on; the usage text follows at the end. ProcessCommandLine copies the
 * application's values in and the results back out.
 */
#include "ZephCommandLine.h"

#include "WexFormat.h"
#include "WexLog.h"
#include "WexTrace.h"
#include "ZephApplication.h"

#include "crt/Compare.h"
#include "win32/OpenFileDialog.h"

#include <cmath>
#include <cstdio>
#include <vector>

namespace
{
constexpr const char* MODULE_UsageLines[] = {
    "Usage: ",
    "-map <<file>>",
    "       Loads <<file>> emulating the (silly) behavior of Kview",
    "       The file is expected to be in a subdirectory Levels",
    "       NB: Do *not* specify the extension for the file (.bsp)",
    "",
    "-file <<file>>",
    "       Loads <<file>> (exactly as specified, fullpaths allowed",
    "       NB: you *must* specify the extension for the file too.",
    "",
    "-gamma <<number>>",
    "       Sets the gamma correction to <<number>>",
};

constexpr DWORD MODULE_NameBufferSize = 512;

// Only the space separates; tabs belong to a token.
std::vector<std::string> SplitTokens(const std::string& a_Text)
{
    std::vector<std::string> tokens;
    size_t start = a_Text.find_first_not_of(' ');
    // A run of spaces counts as one separator, so no token is ever empty: " -map  e1" gives "-map"
    // and "e1". ParseToken relies on this when it reads the first character.
    while (start != std::string::npos)
    {
        const size_t end = a_Text.find(' ', start);
        // For the last token end is npos; the count is then huge and substr stops at the end of
        // the text.
        tokens.push_back(a_Text.substr(start, end - start));
        start = end == std::string::npos ? end : a_Text.find_first_not_of(' ', end);
    }
    return tokens;
}

bool IsOption(const std::string& a_Word, const char* a_Option)
{
    return crt::EqualNoCase(a_Word, a_Option);
}

// A finite number read with "%f"; an infinite or undefined value is no gamma.
bool ReadNumber(const std::string& a_Text, float& a_Number)
{
    float number = 0.0f;
    // The output is written only on success, so a bad number leaves the previous gamma in place.
    if (std::sscanf(a_Text.c_str(), "%f", &number) != 1 || !std::isfinite(number))
        return false;
    a_Number = number;
    return true;
}

// Walks the tokens; an option with an operand takes the next token, whatever it is.
class CCommandLineParser
{
public:
    CCommandLineParser(const std::string& a_Text, SZephCommandLine& a_Options)
        : m_Tokens(SplitTokens(a_Text)), m_Options(a_Options)
    {
    }

    // True when the usage text is due.
    bool Parse()
    {
        while (m_Next < m_Tokens.size())
            ParseToken(m_Tokens[m_Next++]);
        return m_ShowUsage;
    }

private:
    void ParseToken(const std::string& a_Token)
    {
        if (a_Token[0] != '-' && a_Token[0] != '/')
        {
            Error(WexFormat("Unknown argument '%s'.", a_Token.c_str()));
            return;
        }
        const std::string word = a_Token.substr(1);
        if (IsOption(word, "map"))
        {
            std::string name;
            TakeOperand(word, name);
            // "-map e1" becomes "Levels\e1.bsp", while "-file" below uses its operand unchanged.
            m_Options.WorldFileName = "Levels\\" + name + ".bsp";
        }
        else if (IsOption(word, "file"))
        {
            std::string name;
            TakeOperand(word, name);
            m_Options.WorldFileName = name;
        }
        else if (IsOption(word, "game"))
            m_Options.IsViewer = false;
        else if (IsOption(word, "gamma"))
            TakeGamma(word);
        else if (IsOption(word, "?") || IsOption(word, "h"))
            m_ShowUsage = true;
    }

    // The operand, or an empty one and a logged error at the end of the line.
    void TakeOperand(const std::string& a_Word, std::string& a_Operand)
    {
        if (m_Next < m_Tokens.size())
            a_Operand = m_Tokens[m_Next++];
        else
            Error(WexFormat("Missing filename after '%s' command.", a_Word.c_str()));
    }

    void TakeGamma(const std::string& a_Word)
    {
        // The end of the line is tested first, so no token is read past it. A bad number is
        // consumed too: in "-gamma abc" the "abc" is not reported again as an unknown argument.
        if (m_Next >= m_Tokens.size() || !ReadNumber(m_Tokens[m_Next++], m_Options.Gamma))
            Error(WexFormat("Command '%s' must be followed by a valid number.", a_Word.c_str()));
    }

    void Error(const std::string& a_Message)
    {
        WexLogError(__FILE__, __LINE__, a_Message);
        // Just a flag, so that several errors still produce one usage text.
        m_ShowUsage = true;
    }

    std::vector<std::string> m_Tokens;
    size_t m_Next = 0;
    // Belongs to the caller and must outlive the parser.
    SZephCommandLine& m_Options;
    bool m_ShowUsage = false;
};
} // namespace

void ZephParseCommandLine(const std::string& a_Text, SZephCommandLine& a_Options)
{
    if (CCommandLineParser(a_Text, a_Options).Parse())
        ZephTraceCommandLineUsage();
}

void ZephTraceCommandLineUsage()
{
    for (const char* line : MODULE_UsageLines)
        WexTraceString(line);
}

void CZephApplication::ProcessCommandLine()
{
    WexTraceString(WexFormat("CZephApplication::ProcessCommandLine(): '%s'", m_CommandLine.c_str()));
    // Starts from the current values, so an option that is not given keeps its setting: "-game"
    // alone leaves the world file and the gamma as they were.
    SZephCommandLine options{m_WorldFileName, m_IsViewer, m_Gamma};
    ZephParseCommandLine(m_CommandLine, options);
    m_WorldFileName = options.WorldFileName;
    m_IsViewer = options.IsViewer;
    m_Gamma = options.Gamma;
}

bool CZephApplication::SelectLevelFile()
{
    char fileName[MODULE_NameBufferSize] = {};
    char fileTitle[MODULE_NameBufferSize] = {};
    const std::string& offered = m_LastFileNameUsed.GetValue();
    // std::string::copy writes no terminator. The buffer is zero-filled and its last byte is left
    // out, so even a name cut at 511 characters ends properly.
    offered.copy(fileName, sizeof(fileName) - 1);

    OPENFILENAMEA request{};
    request.lStructSize = sizeof(request);
    // Pairs of description and pattern, each ended by a zero; the literal's own final zero
    // supplies the second one that closes the list.
    request.lpstrFilter = "Level files\0*.bsp\0All\0*.*\0";
    request.nFilterIndex = 1;
    request.lpstrFile = fileName;
    request.nMaxFile = sizeof(fileName);
    request.lpstrFileTitle = fileTitle;
    request.nMaxFileTitle = sizeof(fileTitle);
    request.lpstrInitialDir = ".\\Levels";
    request.lpstrTitle = "Select a .BSP file to view";
    request.Flags = OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR;
    // Zero means cancelled or failed; the world file and the remembered name then stay unchanged.
    if (!GetOpenFileNameA(&request))
        return false;
    m_WorldFileName = fileName;
    m_LastFileNameUsed.SetValue(m_WorldFileName);
    return true;
}
