/*
 * Adapts the C runtime's random, time, console and text calls to the form scripts call: each
 * function takes an argument list and returns a variant, a default one where there is no result.
 * Arguments are read by position without a look at their count, so the caller must supply them
 * all. The functions go under their script names into one shared link table, built on first
 * request and kept until it is reset.
 */
#include "WSBuiltins.h"

#include "crt/Console.h"
#include "crt/Rand.h"
#include "crt/Time.h"

#include <cstdio>
#include <ctime>
#include <optional>

namespace
{
// Whether the optional holds a value is itself the flag for "already filled".
std::optional<CWSLinkTable> MODULE_Builtins;

CWSVnt Rand(const CWSArgs&)
{
    // A draw of 0 gives 0.0 and a draw of 32767 gives 1.0 up to rounding, so the upper end is
    // included.
    return CWSVnt(crt::rand() * (1.0 / 32767.0));
}

CWSVnt RandPercent(const CWSArgs& a_Args)
{
    // The divisor 32768 keeps draws up to 32767 below 100. A draw of 16384 scales to 50.0, and as
    // the comparison is strict, an argument of 50 gives 0 and one of 51 gives 1.
    return CWSVnt(int32_t(crt::rand() * (100.0 / 32768.0) < a_Args[0].DblField() ? 1 : 0));
}

CWSVnt SeedRand(const CWSArgs& a_Args)
{
    crt::srand(static_cast<unsigned int>(a_Args[0].IntField()));
    return CWSVnt();
}

// The processor clock in milliseconds.
CWSVnt Clock(const CWSArgs&)
{
    return CWSVnt(crt::clock());
}

CWSVnt KeyWaiting(const CWSArgs&)
{
    return CWSVnt(int32_t(crt::kbhit()));
}

CWSVnt ReadKey(const CWSArgs&)
{
    return CWSVnt(int32_t(crt::getch()));
}

CWSVnt Time(const CWSArgs&)
{
    return CWSVnt(static_cast<int32_t>(std::time(nullptr)));
}

// The first n characters; a negative n counts as larger than any length.
CWSVnt Left(const CWSArgs& a_Args)
{
    const std::string& text = a_Args[0].GetStrRef();
    const int32_t count = a_Args[1].IntField();
    if (count < 0)
        return CWSVnt(text);
    // substr cuts a count beyond the end back to the text's length.
    return CWSVnt(text.substr(0, static_cast<size_t>(count)));
}

CWSVnt Right(const CWSArgs& a_Args)
{
    const std::string& text = a_Args[0].GetStrRef();
    const int32_t count = a_Args[1].IntField();
    if (count <= 0)
        return CWSVnt(std::string());
    // Must come before the subtraction below, which would wrap around in size_t when count exceeds
    // the length.
    if (static_cast<size_t>(count) >= text.size())
        return CWSVnt(text);
    return CWSVnt(text.substr(text.size() - static_cast<size_t>(count)));
}

// count characters from position start (from 0 at the left), fewer at the end.
CWSVnt Middle(const CWSArgs& a_Args)
{
    const std::string& text = a_Args[0].GetStrRef();
    // A negative start moves to 0 without shortening the count: start -2 and count 3 on "abcdef"
    // give "abc".
    const int32_t start = a_Args[1].IntField() < 0 ? 0 : a_Args[1].IntField();
    const int32_t count = a_Args[2].IntField();
    // The start is tested because substr throws for a position past the end.
    if (count <= 0 || static_cast<size_t>(start) >= text.size())
        return CWSVnt(std::string());
    return CWSVnt(text.substr(static_cast<size_t>(start), static_cast<size_t>(count)));
}

// Gives the first match's position from 0, or -1 without one; an empty part counts as found at 0.
CWSVnt Find(const CWSArgs& a_Args)
{
    const std::string& text = a_Args[0].GetStrRef();
    const std::string& part = a_Args[1].GetStrRef();
    if (part.empty())
        return CWSVnt(int32_t(0));
    const size_t position = text.find(part);
    return CWSVnt(position == std::string::npos ? int32_t(-1) : static_cast<int32_t>(position));
}

CWSVnt Puts(const CWSArgs& a_Args)
{
    // puts adds a line break and stops at the first null character in the text.
    std::puts(a_Args[0].GetStrRef().c_str());
    return CWSVnt();
}
} // namespace

void CWSRegisterBuiltins()
{
    // A second emplace would destroy the table that earlier callers hold by reference.
    if (MODULE_Builtins)
        return;
    CWSLinkTable& table = MODULE_Builtins.emplace();
    table.AddFunction("rand", Rand);
    table.AddFunction("randperc", RandPercent);
    table.AddFunction("srand", SeedRand);
    table.AddFunction("clock", Clock);
    table.AddFunction("kbhit", KeyWaiting);
    table.AddFunction("getch", ReadKey);
    table.AddFunction("time", Time);
    table.AddFunction("strleft", Left);
    table.AddFunction("strright", Right);
    table.AddFunction("strmid", Middle);
    table.AddFunction("strfind", Find);
    table.AddFunction("puts", Puts);
}

const CWSLinkTable& CWSGetBuiltinTable()
{
    CWSRegisterBuiltins();
    return *MODULE_Builtins;
}

// References from CWSGetBuiltinTable dangle after this; the next request builds a new table.
void CWSResetBuiltins()
{
    MODULE_Builtins.reset();
}
