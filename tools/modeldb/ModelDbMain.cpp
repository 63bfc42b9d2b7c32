// modeldb MODEL FILE [ROWS]: builds the database file of a model (opening it when it
// exists) and inserts the objects of the rows file. MODEL is "agent" (the help agent's
// balloons) or "klant" (the customer model of the storage tests).

#include "AgentDBModel.h"
#include "KlantModel.h"
#include "ModelDatabase.h"

#include "DbDAOClasses.h"
#include "Finalize.h"

#include <fstream>
#include <iostream>
#include <sstream>
#include <string_view>

namespace
{
TAppModel* DeclareModel(std::string_view a_Name)
{
    if (a_Name == "agent")
    {
        return GetAgentDBModel();
    }
    if (a_Name == "klant")
    {
        return klantmodel::DeclareKlantModel();
    }
    return nullptr;
}

std::string ReadRows(const char* a_Path)
{
    std::ifstream file(a_Path, std::ios::binary);
    if (!file)
    {
        throw std::runtime_error(std::string("cannot read ") + a_Path);
    }
    std::ostringstream rows;
    rows << file.rdbuf();
    return rows.str();
}
} // namespace

int main(int a_Count, char** a_Arguments)
{
    TAppModel* model = a_Count >= 3 && a_Count <= 4 ? DeclareModel(a_Arguments[1]) : nullptr;
    if (model == nullptr)
    {
        std::cerr << "usage: modeldb agent|klant FILE [ROWS]\n";
        return 2;
    }
    int result = 0;
    try
    {
        TAppDAODatabase database(model);
        database.FileName = a_Arguments[2];
        std::cout << (BuildModelDatabase(database) ? "created " : "opened ") << database.FileName << "\n";
        if (a_Count == 4)
        {
            std::cout << FillModelDatabase(database, ReadRows(a_Arguments[3])) << " objects inserted\n";
        }
    }
    catch (const std::exception& error)
    {
        std::cerr << "modeldb: " << error.what() << "\n";
        result = 1;
    }
    FreeAgentDBModel();
    TFinalizationList::Finalize();
    return result;
}
