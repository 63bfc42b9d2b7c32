#pragma once
// A traced method's level: entered on construction, left when the scope ends, also
// when an exception leaves it.

#include "CoolBug.h"

class TTraceScope
{
public:
    explicit TTraceScope(const std::string& a_Name) { Debug().InProc(a_Name, 0); }
    TTraceScope(const std::string& a_Name, std::initializer_list<TTraceArg> a_Arguments)
    {
        Debug().InProc(a_Name, 0, a_Arguments);
    }
    ~TTraceScope() { Debug().ExitProc(); }
    TTraceScope(const TTraceScope&) = delete;
    TTraceScope& operator=(const TTraceScope&) = delete;
};
