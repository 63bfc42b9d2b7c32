#pragma once
// Between the source files of the trace module: the resets of their own state.

void WexResetTraceOutputs();
void WexResetTraceAssertState();
