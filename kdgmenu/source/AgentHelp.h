#pragma once
// The help agent's help topics: the help-context file that maps context names to help
// topic numbers, read once at start-up, and the help pop-up that shows a topic.
//
// Help-context file: one entry per line, upper-cased before reading; empty lines and
// lines starting with "REM" are skipped; an entry reads "GLOBAL CONST <name> = <number>"
// with the prefix at the start of the line.

#include <string>
#include <utility>
#include <vector>

// Context names (upper case) with their help topic numbers, in file order.
using THelpContextList = std::vector<std::pair<std::string, int>>;

// Sets the file once and reads it; fails "Help context file already set", "Help context
// file not found", "No prefix on line %d", and "No separator on line %d" for a line
// without "=" after its name or without a whole number after it.
void SetHelpContextFile(const std::string& a_FileName);
// Empty until set.
const std::string& HelpContextFile();
// The topic number of a_Name, whatever its case; 0 for a name not in the file.
int GetHelpContext(const std::string& a_Name);
// The same in a_List; fails "No help context file set" without a list.
int FindHelpContext(const THelpContextList* a_List, const std::string& a_Name);
// Shows the topic of a_ContextName from a_HelpFile in a help pop-up; the application's
// own help file is restored afterwards.
void ShowHelpPopup(const std::string& a_HelpFile, const std::string& a_ContextName);
// Forgets the list and the file name (the finalization list runs it at program end).
void FreeHelpContexts();

// Reads the entries of a help-context file's text into a_List.
void ReadHelpContexts(THelpContextList& a_List, const std::string& a_Text);
