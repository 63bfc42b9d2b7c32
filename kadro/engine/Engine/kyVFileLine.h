#pragma once
// Splitting one text line off bytes just read, as the plain and packed files do.

// a_Buffer holds a_Read bytes and has room for one more. The first CR or LF among them
// becomes a LF followed by a zero byte, and a_Consumed gets the bytes the line took (a LF
// directly after the CR included). Without a line end, bytes that reach the end of the
// file (a_AtEnd) become a zero-terminated last line. False when there is no line: nothing
// was read, or a line end is missing before the end of the file.
bool kyVFileLine_Split(char* a_Buffer, int a_Read, bool a_AtEnd, int* a_Consumed);
