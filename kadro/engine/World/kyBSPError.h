#pragma once
// One line in the engine error log for a refusal of the world-file reader.

// Adds the line and returns false, so that a refusal reads "return KY_BSP_ERROR(...)".
bool kyBSPLog_Error(int a_Line, const char* a_Text, const char* a_ExtraText = nullptr);

#define KY_BSP_ERROR(...) kyBSPLog_Error(__LINE__, __VA_ARGS__)
