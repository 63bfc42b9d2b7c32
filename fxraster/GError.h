#pragma once
// The driver's error state, published through the table's LastError and
// LastErrorStr.

constexpr int GLIDE_ERROR_NONE = 0;
constexpr int GLIDE_ERROR_INVALID_MODE = 2;
constexpr int GLIDE_ERROR_OPEN_DISPLAY = 3;
constexpr int GLIDE_ERROR_CACHE = 4;
constexpr int GLIDE_ERROR_OTHER = 7;

// Stores the code and a copy of the text (empty for null), cut to the buffer.
void GLIDE_SetLastError(int a_Code, const char* a_Text);
