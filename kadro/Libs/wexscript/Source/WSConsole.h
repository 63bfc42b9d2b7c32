#pragma once
// Console key reads for the built-ins. Without a usable console (the headless host,
// or standard input that is no terminal) they never block: no key is waiting and
// reading gives 0.

// Non-zero when a key press is waiting.
int CWSConsoleKeyWaiting();
// The next character, without echo; waits for it on a terminal.
int CWSConsoleReadKey();
