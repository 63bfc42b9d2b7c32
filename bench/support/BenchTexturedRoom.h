#pragma once
// The box room with one square texture named a_Name whose texels run through every
// palette index in turn; null when the world cannot be read.

struct kyWorld;

kyWorld* BenchTexturedRoom(const char* a_Name, int a_Side);
