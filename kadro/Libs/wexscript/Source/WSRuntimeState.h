#pragma once
// Process-wide state of the runtime that every unit shares.

#include <cstdint>

// Object values equal to it count as NIL; linking a unit copies the link table's.
int32_t CWSGetNilObject();
void CWSSetNilObject(int32_t a_Nil);

// Counts the script calls running one inside the other; beyond the limit the call is
// runtime error 3002 "Stack overflow", before the native stack runs out.
class CWSCallDepth
{
public:
    static constexpr int MAX_CALL_DEPTH = 1000;

    CWSCallDepth()
    {
        if (m_Depth >= MAX_CALL_DEPTH) [[unlikely]]
            RaiseOverflow();
        ++m_Depth;
    }
    ~CWSCallDepth() { --m_Depth; }
    CWSCallDepth(const CWSCallDepth&) = delete;
    CWSCallDepth& operator=(const CWSCallDepth&) = delete;

private:
    [[noreturn]] static void RaiseOverflow();

    static inline int m_Depth = 0;
};
