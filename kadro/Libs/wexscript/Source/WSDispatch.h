#pragma once
// How a handler goes on with the next instruction. Where the compiler promises tail
// calls, a handler jumps straight into the next instruction's handler, so that one
// indirect jump is the whole dispatch and the code loop only sees the function's end
// or an index outside the code; elsewhere the handler gives the index back to the loop.

#include "WSInstruction.h"

#if defined(__clang__) && defined(__has_cpp_attribute)
#if __has_cpp_attribute(clang::musttail)
#define CWS_THREADED_DISPATCH 1
#endif
#endif

#ifdef CWS_THREADED_DISPATCH
#define CWS_GO_ON(a_Frame, a_Next)                                                                           \
    do                                                                                                       \
    {                                                                                                        \
        const int next_ = (a_Next);                                                                          \
        if (static_cast<unsigned>(next_) >= (a_Frame).m_CodeSize) [[unlikely]]                               \
            return next_;                                                                                    \
        const CWSInstruction& instruction_ = *(a_Frame).m_Code[next_];                                       \
        [[clang::musttail]] return instruction_.GetHandler()(instruction_, (a_Frame), next_ + 1);            \
    } while (false)
#else
#define CWS_GO_ON(a_Frame, a_Next) return (static_cast<void>(a_Frame), (a_Next))
#endif
