/*
 * Sets up the customer model and a database object for it, but leaves the file unbuilt until a
 * test calls OpenBuilt, which creates the schema and then opens the connection. The members that
 * insert or query need that call first. A derived fixture chooses the delete rule of the order's
 * customer key by overriding OrderDeleteFlags.
 */
#pragma once
// The customer model in a DAO database file "library.mdb" built from the model.

#include "KlantModel.h"
#include "ModelFixture.h"

#include "DbDAOClasses.h"
#include "TempGameFolder.h"

#include "sqlite/SqlDatabase.h"

#include <string>

class BaseLibDAO : public BaseLibTest
{
protected:
    void SetUp() override
    {
        BaseLibTest::SetUp();
        // SetUp runs after construction, so the virtual call reaches the override of a derived
        // fixture; from a constructor it would not.
        m_Model = klantmodel::DeclareKlantModel(OrderDeleteFlags());
        m_Database = NewDatabase();
    }
    void TearDown() override
    {
        // The connection came from the database, so it is released first.
        m_Connection.reset();
        m_Database.reset();
        BaseLibTest::TearDown();
    }

    // The delete rule of an order's customer key in this fixture's model.
    virtual uint8_t OrderDeleteFlags() const { return 0; }

    std::unique_ptr<TAppDAODatabase> NewDatabase() const
    {
        auto database = std::make_unique<TAppDAODatabase>(m_Model);
        database->FileName = "library.mdb";
        return database;
    }
    std::vector<const TAppObjDesc*> Tables() const
    {
        return {GetAppObjDescByClass(&klantmodel::TKlant::StaticClass),
                GetAppObjDescByClass(&klantmodel::TOrder::StaticClass)};
    }
    void BuildSchema()
    {
        auto context = m_Database->StartCreate();
        for (const TAppObjDesc* table : Tables())
        {
            m_Database->CreateTableFor(context.get(), table);
        }
        // The orders refer to the customers, so references wait until both tables exist.
        for (const TAppObjDesc* table : Tables())
        {
            m_Database->CreateIndexFor(context.get(), table);
            m_Database->CreateReferenceFor(context.get(), table);
        }
        m_Database->CreateViewFor(context.get(), GetAppObjDescByClass(&klantmodel::TRelatie::StaticClass));
        m_Database->EndCreate(std::move(context));
    }
    void OpenBuilt()
    {
        BuildSchema();
        m_Connection = m_Database->CreateConnection();
        m_Connection->Open();
    }
    // The database file as a second writer sees it.
    sqlite::Database OtherWriter() const
    {
        // Opens the file outside the DAO classes. The function passed in compares text by
        // character code, so here "Z" comes before "a".
        return sqlite::Database(m_Folder.HostPath("library.mdb").string(), sqlite::OpenMode::ReadWrite,
                                [](std::string_view a_Left, std::string_view a_Right)
                                { return a_Left.compare(a_Right); });
    }
    std::unique_ptr<klantmodel::TKlant> InsertKlant(const std::string& a_Naam)
    {
        auto klant = klantmodel::Create<klantmodel::TKlant>();
        klant->Naam->SetValue(a_Naam);
        klant->Opmerking->SetValue("");
        EXPECT_TRUE(m_Connection->InsertAppObj(klant.get()));
        return klant;
    }
    // The query stays owned by a_Query. The cast is unchecked and fits only queries made by a DAO
    // connection.
    TAppDAOQuery* DAOQuery(const std::unique_ptr<TAppQuery>& a_Query) const
    {
        return static_cast<TAppDAOQuery*>(a_Query.get());
    }

    testing_support::TempGameFolder m_Folder;
    TAppModel* m_Model = nullptr;
    std::unique_ptr<TAppDAODatabase> m_Database;
    std::unique_ptr<TAppDatabaseConnection> m_Connection;
};

// The message of what a_Action raises.
template <class Action> std::string MessageOf(Action&& a_Action)
{
    try
    {
        a_Action();
    }
    catch (const std::exception& error)
    {
        return error.what();
    }
    // A text that differs from the expected messages, so a missing exception shows up as a
    // readable mismatch. Exceptions not derived from std::exception pass through.
    return "nothing raised";
}
