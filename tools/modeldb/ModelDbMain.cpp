// modeldb FILE [ROWS]: builds the database file of the model linked into the program
// (opening it when it exists) and inserts the objects of the rows file.

#include "KlantModel.h"
#include "ModelDatabase.h"

#include "DbDAOClasses.h"
#include "Finalize.h"

#include <fstream>
#include <iostream>
#include <sstream>

int main(int a_Count, char** a_Arguments)
{
    if (a_Count < 2 || a_Count > 3)
    {
        std::cerr << "usage: modeldb FILE [ROWS]\n";
        return 2;
    }
    int result = 0;
    try
    {
        TAppDAODatabase database(klantmodel::DeclareKlantModel());
        database.FileName = a_Arguments[1];
        std::cout << (BuildModelDatabase(database) ? "created " : "opened ") << database.FileName << "\n";
        if (a_Count == 3)
        {
            std::ifstream file(a_Arguments[2], std::ios::binary);
            if (!file)
            {
                throw std::runtime_error(std::string("cannot read ") + a_Arguments[2]);
            }
            std::ostringstream rows;
            rows << file.rdbuf();
            std::cout << FillModelDatabase(database, rows.str()) << " objects inserted\n";
        }
    }
    catch (const std::exception& error)
    {
        std::cerr << "modeldb: " << error.what() << "\n";
        result = 1;
    }
    TFinalizationList::Finalize();
    return result;
}
