#pragma once
// The fresh-process first loads: this program runs itself as the child of each one.

// Whether this process is such a child.
bool IsFirstLoadChild();
// The child's work: the first load, its times on standard output; the exit status.
int RunFirstLoadChild();
