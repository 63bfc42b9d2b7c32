#pragma once
// Collects the trace lines written while it lives, as a registered trace output.
// One capture at a time.

#include <string>
#include <vector>

class CWexTraceCapture
{
public:
    CWexTraceCapture();
    ~CWexTraceCapture();
    CWexTraceCapture(const CWexTraceCapture&) = delete;
    CWexTraceCapture& operator=(const CWexTraceCapture&) = delete;

    const std::vector<std::string>& Lines() const;
    // Every line, joined.
    std::string Text() const;
    void Clear();

    // The output itself, for tests that register it by hand.
    static void Output(const char* a_Line);
};
