#pragma once
// The game texts that name keys where the player sees them (numbers 62 to 73): the
// words "Space", "Up", "Mousebutton", ... and the sides "Left%s", "Middle%s" and
// "Right%s" with the parameter inserted. The game's text table installs its lookup;
// until then the English words answer.

#include <string>

constexpr int ZEPH_FIRST_KEY_WORD = 62;
constexpr int ZEPH_LAST_KEY_WORD = 73;

using ZephKeyWordFunc = std::string (*)(int a_Number, const std::string& a_Parameter);

// Null puts the English words back.
void ZephSetKeyWordFunction(ZephKeyWordFunc a_Func);
std::string ZephGetKeyWord(int a_Number, const std::string& a_Parameter);
