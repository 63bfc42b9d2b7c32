// The Dutch texts of the menu: [MenuStrings] 1 to 80 and the two ordinal tables.
#include "DemoMenuTexts.h"

namespace democontent
{
namespace
{
// Entries 3, 9 and 12 take the player's name and a button caption, 4 the name alone, 5
// and 7 one caption. 32 is the state of every high-score row but the player's, empty
// rows too: the table keeps no level.
const char* const MENU_STRINGS[MENU_STRING_COUNT] = {
    "Welkom",                                  // 1 program title
    "Even geduld...",                          // 2 waiting
    "%s, kies een level en klik op %s.",       // 3 quick-play level choice with the next button
    "Wil je %s verwijderen?",                  // 4 delete player question
    "Kies een speler en klik op %s.",          // 5 player choice with the OK caption
    "Weet je het zeker?",                      // 6 question
    "Typ je naam en klik op %s.",              // 7 player name with the OK caption
    "Speler",                                  // 8 proposed name, at most 12 characters
    "Welkom %s! Kies een spel en klik op %s.", // 9 main screen greeting
    "Naam",                                    // 10 name column
    "Score",                                   // 11 score column
    "%s, kies de moeilijkheid en klik op %s.", // 12 difficulty choice
    "Spelers",                                 // 13 player list title
    "Standaard",                               // 14 default keys
    "Wil je stoppen?",                         // 15 quit question
    "Wil je deze speler verwijderen?",         // 16 delete player question
    "Alle plaatsen zijn bezet.",               // 17 no free player slot
    "Start het menu via het startprogramma.",  // 18 started without a switch
    "Vooruit",                                 // 19 move forward
    "Rechts",                                  // 20 turn right
    "Achteruit",                               // 21 move back
    "Links",                                   // 22 turn left
    "Schieten",                                // 23 fire
    "Springen",                                // 24 jump
    "Zijwaarts",                               // 25 side step
    "Deze toets kun je niet gebruiken.",       // 26 key without a name
    "Deze toets is al in gebruik.",            // 27 key already bound
    "Toetsen instellen",                       // 28 key configuration title
    "Level",                                   // 29 level column and title
    "Klik op een toets, druk dan de nieuwe.",  // 30 key configuration help
    "Kijk of alles klopt en begin het spel.",  // 31 start-game information
    "-",                                       // 32 state of the other rows
    "De tien beste spelers.",                  // 33 high scores text
    "Deze toets is al in gebruik.",            // 34 key already used
    "Opties",                                  // 35 options title
    "Besturing",                               // 36 controls
    "Hoofdmenu",                               // 37 main screen title
    "Start spel",                              // 38 start game title
    "Moeilijkheid",                            // 39 difficulty title
    "Stoppen",                                 // 40 quit
    "Help",                                    // 41 help
    "Opties",                                  // 42 options button
    "Spelers",                                 // 43 player button and list title
    "Avontuur",                                // 44 adventure
    "Snel spelen",                             // 45 quick play
    "Topscores",                               // 46 high scores
    "Volgende",                                // 47 next
    "Vorige",                                  // 48 previous
    "Makkelijk",                               // 49 easy
    "Normaal",                                 // 50 normal
    "Moeilijk",                                // 51 hard
    "Spelen!",                                 // 52 start the game
    "Level 1",                                 // 53 level 1
    "Level 2",                                 // 54 level 2
    "Level 3",                                 // 55 level 3
    "Level 4",                                 // 56 level 4
    "Level 5",                                 // 57 level 5
    "OK",                                      // 58 OK
    "Annuleren",                               // 59 cancel of the dialogs
    "Ja",                                      // 60 yes to a question
    "Nee",                                     // 61 no to a question
    "Besturing",                               // 62 controls title
    "Toetsenbord",                             // 63 keyboard
    "Gamepad",                                 // 64 gamepad
    "Joystick",                                // 65 joystick
    "Toetsen",                                 // 66 configure keys
    "Beeld",                                   // 67 display title
    "Eenvoudig",                               // 68 display mode 0
    "Normaal",                                 // 69 display mode 1
    "Mooi",                                    // 70 display mode 2
    "Beeld",                                   // 71 display
    "Effecten",                                // 72 effects
    "Muziek",                                  // 73 music
    "Nieuw",                                   // 74 new player
    "Verwijderen",                             // 75 delete player
    "Aan",                                     // 76 on
    "Uit",                                     // 77 off
    "Nieuw",                                   // 78 new player
    "Verwijderen",                             // 79 delete
    "Einde",                                   // 80 end
};

const char* const ORDINAL_WORDS[ORDINAL_COUNT] = {"eerste", "tweede", "derde",  "vierde",
                                                  "vijfde", "zesde",  "zevende"};
const char* const ORDINAL_NUMBERS[ORDINAL_COUNT] = {"1e", "2e", "3e", "4e", "5e", "6e", "7e"};

std::string Section(const char* a_Name, const char* const* a_Texts, int a_Count)
{
    std::string text = std::string("[") + a_Name + "]\r\n";
    for (int n = 1; n <= a_Count; ++n)
        text += std::to_string(n) + "=" + a_Texts[n - 1] + "\r\n";
    return text + "\r\n";
}
} // namespace

std::string MenuTextSections()
{
    return Section("MenuStrings", MENU_STRINGS, MENU_STRING_COUNT) +
           Section("OrdinalWords", ORDINAL_WORDS, ORDINAL_COUNT) +
           Section("OrdinalNumbers", ORDINAL_NUMBERS, ORDINAL_COUNT);
}
} // namespace democontent
