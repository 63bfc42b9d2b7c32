#pragma once
// The game texts: 117 numbered texts, each with a fixed key, looked up in the current
// language. English and Dutch are built in; the section "Text" of the language's text
// file may replace any of them, and a text missing from the file is written into it.
// Escapes in a text ("%s", "%a", "%k(Action)", "%pn", the date and time) are expanded
// at every lookup. The module keeps no state: every lookup reads the file through the
// settings layer, which caches parsed files.

#include <string>

constexpr int ZEPH_FIRST_TEXT = 1;
constexpr int ZEPH_LAST_TEXT = 117;

// The text of the number in the current language with the escapes expanded: "%s" is
// the argument, "%a" its article (definite or not; none for an empty argument). The
// game must exist; a number outside 1 to 117 fails the settings' nameless-key check.
std::string ZephGetText(int a_Number, const std::string& a_Argument, bool a_Definite);
// The text under "Text" + name in the current language's file; empty when absent, and
// for a name that cannot be a key of the file.
std::string ZephGetNamedText(const std::string& a_Name);
// Empty outside 1 to 117.
std::string ZephGetTextKey(int a_Number);
std::string ZephGetEnglishText(int a_Number);
std::string ZephGetDutchText(int a_Number);
// The built-in text of the languages without a table of their own: English.
std::string ZephGetDefaultText(int a_Number);
std::string ZephExpandTextEscapes(const std::string& a_Text, const std::string& a_Argument, bool a_Definite);
// Looks every numbered text up once, so the language file holds every key.
void ZephReloadTexts();
// How often a communicator message of the text may be said: 3 for the finds and
// pick-ups 7 to 38, else 0 (no limit).
int ZephGetTextSayLimit(int a_Number);
// Says the text's message through the current communicator and asks its panel to
// open; true when the message was queued.
bool ZephShowMessage(int a_Number, const std::string& a_Argument, bool a_Definite);

// The numbers of the texts that world models show.
constexpr int ZEPH_MESSAGE_DOOR_WONT_OPEN = 4;
constexpr int ZEPH_MESSAGE_DOOR_NEEDS_KEY = 5;
constexpr int ZEPH_MESSAGE_DOOR_TOUCH_WONT_OPEN = 6;
constexpr int ZEPH_MESSAGE_FOUND_SECRET = 7;
constexpr int ZEPH_MESSAGE_FOUND_SECRET_DOOR = 8;

// The key words of the input (62 to 73) come from these texts from now on.
void ZephInstallTextKeyWords();
