#pragma once
// Messages that game objects show the player: a numbered game text (see ZephText.h).

#include <string>

// Shows the game text of the number (with a_Text as its argument) among the game's text
// messages; a_Value1 and a_Value2 are the communicator's and not used here. True when
// it was shown.
bool ZephShowMessage(int a_Number, const std::string& a_Text, int a_Value1, int a_Value2);

// The numbers that models show.
constexpr int ZEPH_MESSAGE_DOOR_WONT_OPEN = 4;
constexpr int ZEPH_MESSAGE_DOOR_NEEDS_KEY = 5;
constexpr int ZEPH_MESSAGE_DOOR_TOUCH_WONT_OPEN = 6;
constexpr int ZEPH_MESSAGE_FOUND_SECRET = 7;
constexpr int ZEPH_MESSAGE_FOUND_SECRET_DOOR = 8;
