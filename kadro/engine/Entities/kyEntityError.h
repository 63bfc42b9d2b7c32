#pragma once
// One line in the engine error log for a failure of the entity modules.

// Adds the line and returns false, so that a failure reads "return KY_ENTITY_ERROR(...)".
// The extra text (a name from the data) follows the text.
bool kyEntityLog_Error(int a_Line, const char* a_Text, const char* a_ExtraText = nullptr);

#define KY_ENTITY_ERROR(...) kyEntityLog_Error(__LINE__, __VA_ARGS__)
