/*
 * Starts programs from the game folder and records beeps. ShellExecuteA checks the verb, then the
 * file, splits the parameters into words and spawns the program with them. The last command and
 * the beeps share one state, which stays until ResetShell replaces it.
 */
#include "win32/Shell.h"

#include "crt/Compare.h"
#include "win32/GameFolder.h"

#include <spawn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>

extern char** environ;

namespace
{
struct ShellState
{
    std::vector<UINT> Beeps;
    std::vector<std::string> LastCommand;
};
ShellState MODULE_Shell;

HINSTANCE Result(intptr_t a_Value)
{
    return reinterpret_cast<HINSTANCE>(a_Value);
}

// Blank-separated words; "..." keeps blanks and the quotes go.
std::vector<std::string> SplitParameters(const std::string& a_Text)
{
    std::vector<std::string> words;
    std::string word;
    bool quoted = false;
    bool inWord = false;
    for (const char c : a_Text)
    {
        if (c == '"')
        {
            quoted = !quoted;
            // A quote starts a word even with nothing in it, so "" yields an empty word. Quotes
            // may also sit inside a word: a"b c"d becomes ab cd.
            inWord = true;
        }
        else if ((c == ' ' || c == '\t') && !quoted)
        {
            if (inWord)
                words.push_back(word);
            word.clear();
            inWord = false;
        }
        else
        {
            word += c;
            inWord = true;
        }
    }
    // Takes the last word, which no blank ends; an unclosed quote runs to the end of the text.
    if (inWord)
        words.push_back(word);
    return words;
}
} // namespace

HINSTANCE ShellExecuteA(HWND, LPCSTR a_Verb, LPCSTR a_File, LPCSTR a_Parameters, LPCSTR, int)
{
    if (a_Verb == nullptr || !crt::EqualNoCase(a_Verb, "open"))
        return Result(SE_ERR_NOASSOC);
    if (a_File == nullptr)
        return Result(SE_ERR_FNF);
    const std::optional<std::filesystem::path> path = win32::ResolveGamePath(a_File);
    struct stat status
    {
    };
    if (!path || stat(path->c_str(), &status) != 0)
        return Result(SE_ERR_FNF);
    if (!S_ISREG(status.st_mode) || access(path->c_str(), X_OK) != 0)
        return Result(SE_ERR_ACCESSDENIED);
    std::vector<std::string> words{path->string()};
    for (std::string& word : SplitParameters(a_Parameters != nullptr ? a_Parameters : ""))
        words.push_back(std::move(word));
    // These pointers lead into the strings of words, which must stay unchanged until the spawn;
    // the null added last ends the list.
    std::vector<char*> arguments;
    for (std::string& word : words)
        arguments.push_back(word.data());
    arguments.push_back(nullptr);
    pid_t child = 0;
    if (posix_spawn(&child, path->c_str(), nullptr, nullptr, arguments.data(), environ) != 0)
        return Result(SE_ERR_OOM);
    MODULE_Shell.LastCommand = words;
    // A process id is positive, so adding 32 keeps a success above the error numbers: 100 gives
    // 132.
    return Result(static_cast<intptr_t>(child) + 32);
}

BOOL MessageBeep(UINT a_Type)
{
    MODULE_Shell.Beeps.push_back(a_Type);
    return TRUE;
}

namespace win32
{
const std::vector<UINT>& RecordedBeeps()
{
    return MODULE_Shell.Beeps;
}

const std::vector<std::string>& LastShellCommand()
{
    return MODULE_Shell.LastCommand;
}

void ResetShell()
{
    MODULE_Shell = ShellState{};
}
} // namespace win32
