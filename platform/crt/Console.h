#pragma once
// Console key reads of the C runtime. Without a usable console (the headless host,
// or standard input that is no terminal) they never block: no key is waiting and
// reading gives 0.

namespace crt
{
// Non-zero when a key press is waiting.
int kbhit();
// The next character, without echo; waits for it on a terminal.
int getch();
} // namespace crt
