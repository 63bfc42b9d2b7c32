#pragma once
// The help agent's files in a test's game folder: the balloon database built from rows
// (see modeldb), the help-context file and the help file. The object framework's
// application made for the writing goes again with the finalization list, as the
// program makes its own.

#include "AgentDBModel.h"
#include "Finalize.h"
#include "ModelDatabase.h"

#include "DbDAOClasses.h"
#include "TempGameFolder.h"

#include <string>

inline void WriteAgentFiles(testing_support::TempGameFolder& a_Folder, const std::string& a_Rows,
                            const std::string& a_HelpContexts = "GLOBAL CONST HELP_MAIN = 12\r\n")
{
    {
        TAppDAODatabase database(GetAgentDBModel());
        database.FileName = ".\\Agent\\Kadro.adb";
        a_Folder.WriteFile("Agent/.keep", "");
        BuildModelDatabase(database);
        FillModelDatabase(database, a_Rows);
    }
    TFinalizationList::Finalize();
    a_Folder.WriteFile("Agent/Kadro.ghc", a_HelpContexts);
    a_Folder.WriteFile("Agent/Kadro.HLP", "help");
}
