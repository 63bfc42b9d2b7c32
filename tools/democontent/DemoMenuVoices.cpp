#include "DemoMenuVoices.h"

namespace democontent
{
namespace
{
constexpr const char* MENU = "nl+m3";
constexpr const char* AGENT = "nl+f3";

constexpr SMenuVoice VOICES[] = {
    // Dialogs: OK, the request's answers, the name dialog's greeting, deleting a player.
    {"KDMn1", "Goed zo.", MENU},
    {"KDMn3", "Ja, doe maar.", MENU},
    {"KDMn4", "Nee, toch maar niet.", MENU},
    {"KdMn2", "Laat maar zitten.", MENU},
    {"KdMn7", "Hoe heet je?", MENU},
    {"KdMn8", "Weet je het zeker?", MENU},
    // Going from screen to screen.
    {"KDMn5", "Verder!", MENU},
    {"KDMn6", "Terug.", MENU},
    // The main screen and its choices.
    {"KDMn9", "Welkom in Kadro Nachtmoor! Kies wat je wilt doen.", MENU},
    {"KDMn10", "Op avontuur!", MENU},
    {"KDMn11", "Een snel spel.", MENU},
    {"KDMn12", "De beste scores.", MENU},
    {"KDMn13", "Wie speelt er?", MENU},
    {"Mn_kdo23", "Wil je echt stoppen?", MENU},
    {"Mn_kdo24", "De opties.", MENU},
    {"Mn_Kdo28", "Tot ziens!", MENU},
    // The player list.
    {"Mn_Kdo26", "Een nieuwe speler!", MENU},
    {"Mn_Kdo27", "Speler wissen.", MENU},
    // Difficulty and the start of a game.
    {"KDMn30", "Hoe moeilijk wil je het hebben?", MENU},
    {"Mn_Kdo02", "Makkelijk.", MENU},
    {"Mn_Kdo03", "Normaal.", MENU},
    {"Mn_Kdo04", "Moeilijk!", MENU},
    {"KDMn32", "Daar gaan we! Veel succes, Kadro.", MENU},
    {"KDMn43", "Snel spel. Daar gaan we!", MENU},
    // The quick play's five levels.
    {"KdMn38", "De poort.", MENU},
    {"KdMn39", "De gang.", MENU},
    {"KdMn40", "De crypte.", MENU},
    {"KdMn41", "De toren.", MENU},
    {"KdMn42", "De troonzaal.", MENU},
    // The options: the pages, the devices, the display modes, the sliders, the keys.
    {"Mn_In01", "Stel het spel in zoals jij het wilt.", MENU},
    {"Mn_In02", "Het toetsenbord.", MENU},
    {"Mn_In03", "De joystick.", MENU},
    {"Mn_In04", "De gamepad.", MENU},
    {"Mn_In05", "Kies je toetsen.", MENU},
    {"Mn_In08", "Eenvoudig beeld.", MENU},
    {"KdMn20", "Standaard.", MENU},
    {"Mn_In09", "Mooi beeld.", MENU},
    {"KdMn15", "Zachter.", MENU},
    {"KdMn16", "Harder.", MENU},
    // The help agent comes: the menu waits for its voice before it shows the agent.
    {"Mn_kdo21", "Hoi! Ik help je graag.", AGENT},
};
} // namespace

std::span<const SMenuVoice> MenuVoices()
{
    return VOICES;
}
} // namespace democontent
