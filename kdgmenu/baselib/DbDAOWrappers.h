#pragma once
// Wrappers of the DAO objects, one class per object kind. Each holds one counted reference
// to its object and offers the members the DAO back end uses under the member's own name.
// A failing call raises EDAOError; every call runs under the DAO side's own floating-point
// environment. Cached child collections are owned by their parent wrapper; every other
// wrapper an operation returns is owned by the caller. Owner links are never owned.

#include "vcl/Variant.h"

#include "dao/DaoResult.h"

#include <cstdint>
#include <memory>
#include <string>
#include <variant>

namespace dao
{
class DBEngine;
class Database;
class Field;
class Index;
class QueryDef;
class Recordset;
class Relation;
class TableDef;
struct Error;
} // namespace dao

class DAOBase;

// The value callers pass for every optional DAO argument they omit: an error variant
// holding DISP_E_PARAMNOTFOUND.
extern const vcl::Variant DAOEmptyParam;

// A failed DAO call: "<Class.Operation> failed:" and the engine's error descriptions,
// one per line.
class EDAOError : public vcl::Exception
{
public:
    // The descriptions come from the engine at the end of a_Object's owner chain.
    EDAOError(const DAOBase* a_Object, int32_t a_ErrorCode, const std::string& a_Operation);

    int32_t ErrorCode;
};

// A variant that does not hold what a wrapper needs.
class EDAOConvError : public vcl::Exception
{
public:
    using vcl::Exception::Exception;
};

// Store and load the floating-point environments around one DAO call.
void EnterDAOCall();
void LeaveDAOCall();

class DAOBase : public vcl::TObject
{
public:
    explicit DAOBase(DAOBase* a_Owner) : Owner(a_Owner) {}

    // The wrapper this one was obtained from; not owned.
    DAOBase* Owner;

protected:
    // Runs a_Call under the DAO environment; a failure raises EDAOError named a_Operation.
    template <class Call> void Invoke(const char* a_Operation, Call&& a_Call) const;
};

// A read-only collection.
class DAOCollection : public DAOBase
{
public:
    using DAOBase::DAOBase;
    int16_t GetCount() const;

protected:
    virtual dao::HRESULT DoGetCount(int16_t& a_Count) const = 0;
    // The position a numeric index selects; -1 for any other index.
    static int16_t Position(const vcl::Variant& a_Index);
    static bool IsName(const vcl::Variant& a_Index) { return a_Index.VarType() == vcl::varString; }
};

// A collection that can append and delete.
class DAODynaCollection : public DAOCollection
{
public:
    using DAOCollection::DAOCollection;
    // a_Object must be a wrapper of the collection's item kind.
    void Append(DAOBase& a_Object);
    void Delete(const std::string& a_Name);

protected:
    virtual dao::HRESULT DoAppend(DAOBase& a_Object) = 0;
    virtual dao::HRESULT DoDelete(const std::string& a_Name) = 0;
};

// Any DAO object with properties.
class DAODAO : public DAOBase
{
public:
    using DAOBase::DAOBase;
};

class DAOError : public DAOBase
{
public:
    DAOError(const dao::Error& a_Error, DAOBase* a_Owner);
    ~DAOError() override;
    int32_t GetNumber() const;
    std::string GetDescription() const;

private:
    std::unique_ptr<dao::Error> m_Error;
};

class DAOErrors : public DAOCollection
{
public:
    DAOErrors(std::shared_ptr<dao::DBEngine> a_Engine, DAOBase* a_Owner);
    // By position from 0.
    std::unique_ptr<DAOError> GetItem(const vcl::Variant& a_Index) const;

protected:
    dao::HRESULT DoGetCount(int16_t& a_Count) const override;

private:
    std::shared_ptr<dao::DBEngine> m_Engine;
};

class DAODatabase;
class DAOFields;
class DAOIndexFields;
class DAOIndexes;
class DAOParameters;
class DAOQueryDefs;
class DAORelations;
class DAOTableDefs;

class DAODBEngine : public DAODAO
{
public:
    DAODBEngine(std::shared_ptr<dao::DBEngine> a_Engine, DAOBase* a_Owner);
    ~DAODBEngine() override;

    DAOErrors* GetErrors();
    // a_Options true opens for exclusive use, a non-zero a_ReadOnly read-only.
    std::unique_ptr<DAODatabase> OpenDatabase(const std::string& a_Name, const vcl::Variant& a_Options,
                                              const vcl::Variant& a_ReadOnly, const vcl::Variant& a_Connect);
    std::unique_ptr<DAODatabase> CreateDatabase(const std::string& a_Name, const std::string& a_Locale,
                                                const vcl::Variant& a_Option);

private:
    std::shared_ptr<dao::DBEngine> m_Engine;
    std::unique_ptr<DAOErrors> m_Errors;
};

// The engine of this process, ordering texts as the locale compare does.
class DAOLocalEngine : public DAODBEngine
{
public:
    DAOLocalEngine();
};

class DAOField : public DAODAO
{
public:
    // A field definition of a table, index or relation.
    DAOField(std::shared_ptr<dao::Field> a_Field, DAOBase* a_Owner);
    // A column of a recordset.
    DAOField(std::shared_ptr<dao::Recordset> a_Recordset, int16_t a_Column, DAOBase* a_Owner);

    std::string GetName() const;
    // The value of a recordset column; a definition has none.
    vcl::Variant GetValue() const;
    void SetValue(const vcl::Variant& a_Value);
    void SetAttributes(int32_t a_Attributes);
    void SetRequired(bool a_Required);
    void SetAllowZeroLength(bool a_Allow);
    void SetForeignName(const std::string& a_Name);

    // Null for a recordset column.
    const std::shared_ptr<dao::Field>& GetDefinition() const { return m_Definition; }

private:
    // Fails with ERR_NOT_SUPPORTED when the field is a recordset column.
    template <class Change> void ChangeDefinition(const char* a_Operation, Change&& a_Change);

    std::shared_ptr<dao::Field> m_Definition;
    std::shared_ptr<dao::Recordset> m_Recordset;
    int16_t m_Column = 0;
};

// The fields of a table definition, a recordset or a relation.
class DAOFields : public DAODynaCollection
{
public:
    using Parent = std::variant<std::shared_ptr<dao::TableDef>, std::shared_ptr<dao::Recordset>,
                                std::shared_ptr<dao::Relation>>;
    DAOFields(Parent a_Parent, DAOBase* a_Owner);
    std::unique_ptr<DAOField> GetItem(const vcl::Variant& a_Index) const;

protected:
    dao::HRESULT DoGetCount(int16_t& a_Count) const override;
    dao::HRESULT DoAppend(DAOBase& a_Object) override;
    dao::HRESULT DoDelete(const std::string& a_Name) override;

private:
    Parent m_Parent;
};

class DAOIndex : public DAODAO
{
public:
    DAOIndex(std::shared_ptr<dao::Index> a_Index, DAOBase* a_Owner);
    ~DAOIndex() override;

    std::string GetName() const;
    bool GetPrimary() const;
    void SetUnique(bool a_Value);
    void SetRequired(bool a_Value);
    void SetIgnoreNulls(bool a_Value);
    void SetPrimary(bool a_Value);
    DAOIndexFields* GetFields();
    std::unique_ptr<DAOField> CreateField(const vcl::Variant& a_Name, const vcl::Variant& a_Type,
                                          const vcl::Variant& a_Size);
    const std::shared_ptr<dao::Index>& GetIndex() const { return m_Index; }

private:
    std::shared_ptr<dao::Index> m_Index;
    std::unique_ptr<DAOIndexFields> m_Fields;
};

// The fields of an index, built from the dispatch variant the index answers.
class DAOIndexFields : public DAODynaCollection
{
public:
    // Raises EDAOConvError "Variant is not of type VT_Dispatch" for any other variant.
    DAOIndexFields(const vcl::Variant& a_Fields, DAOBase* a_Owner);

protected:
    dao::HRESULT DoGetCount(int16_t& a_Count) const override;
    dao::HRESULT DoAppend(DAOBase& a_Object) override;
    dao::HRESULT DoDelete(const std::string& a_Name) override;

private:
    std::shared_ptr<dao::Index> m_Index;
};

class DAOIndexes : public DAODynaCollection
{
public:
    DAOIndexes(std::shared_ptr<dao::TableDef> a_TableDef, DAOBase* a_Owner);
    std::unique_ptr<DAOIndex> GetItem(const vcl::Variant& a_Index) const;

protected:
    dao::HRESULT DoGetCount(int16_t& a_Count) const override;
    dao::HRESULT DoAppend(DAOBase& a_Object) override;
    dao::HRESULT DoDelete(const std::string& a_Name) override;

private:
    std::shared_ptr<dao::TableDef> m_TableDef;
};

class DAOTableDef : public DAODAO
{
public:
    DAOTableDef(std::shared_ptr<dao::TableDef> a_TableDef, DAOBase* a_Owner);
    ~DAOTableDef() override;

    std::string GetName() const;
    DAOFields* GetFields();
    DAOIndexes* GetIndexes();
    std::unique_ptr<DAOField> CreateField(const vcl::Variant& a_Name, const vcl::Variant& a_Type,
                                          const vcl::Variant& a_Size);
    std::unique_ptr<DAOIndex> CreateIndex(const vcl::Variant& a_Name);
    const std::shared_ptr<dao::TableDef>& GetTableDef() const { return m_TableDef; }

private:
    std::shared_ptr<dao::TableDef> m_TableDef;
    std::unique_ptr<DAOFields> m_Fields;
    std::unique_ptr<DAOIndexes> m_Indexes;
};

class DAOTableDefs : public DAODynaCollection
{
public:
    DAOTableDefs(std::shared_ptr<dao::Database> a_Database, DAOBase* a_Owner);
    std::unique_ptr<DAOTableDef> GetItem(const vcl::Variant& a_Index) const;

protected:
    dao::HRESULT DoGetCount(int16_t& a_Count) const override;
    dao::HRESULT DoAppend(DAOBase& a_Object) override;
    dao::HRESULT DoDelete(const std::string& a_Name) override;

private:
    std::shared_ptr<dao::Database> m_Database;
};

class DAORecordset : public DAODAO
{
public:
    DAORecordset(std::shared_ptr<dao::Recordset> a_Recordset, DAOBase* a_Owner);
    ~DAORecordset() override;

    bool GetBOF() const;
    bool GetEOF() const;
    bool GetNoMatch() const;
    // A byte-array variant.
    vcl::Variant GetBookmark() const;
    // A variant without a byte array passes no bookmark.
    void SetBookmark(const vcl::Variant& a_Bookmark);
    vcl::Variant GetLastModified() const;
    void SetIndex(const std::string& a_Name);
    int32_t GetRecordCount() const;
    // -1 when no row is current.
    int32_t GetAbsolutePosition() const;
    DAOFields* GetFields();
    void AddNew();
    void Close();
    void Delete();
    void Edit();
    void MoveFirst();
    void MoveNext();
    void MovePrevious();
    void MoveLast(int32_t a_Options);
    // From a_Start when it holds a bookmark, else from the current row.
    void Move(int32_t a_Rows, const vcl::Variant& a_Start);
    // Keys up to the first omitted one.
    void Seek(const std::string& a_Comparison, const vcl::Variant (&a_Keys)[13]);
    void Seek(const std::string& a_Comparison, const vcl::Variant& a_Key);
    void CancelUpdate(int32_t a_UpdateType);
    void Update(int32_t a_UpdateType, bool a_Force);

private:
    std::shared_ptr<dao::Recordset> m_Recordset;
    std::unique_ptr<DAOFields> m_Fields;
};

class DAOParameter : public DAODAO
{
public:
    DAOParameter(std::shared_ptr<dao::QueryDef> a_QueryDef, int16_t a_Index, DAOBase* a_Owner);
    void SetValue(const vcl::Variant& a_Value);

private:
    std::shared_ptr<dao::QueryDef> m_QueryDef;
    int16_t m_Index;
};

class DAOParameters : public DAOCollection
{
public:
    DAOParameters(std::shared_ptr<dao::QueryDef> a_QueryDef, DAOBase* a_Owner);
    std::unique_ptr<DAOParameter> GetItem(const vcl::Variant& a_Index) const;

protected:
    dao::HRESULT DoGetCount(int16_t& a_Count) const override;

private:
    std::shared_ptr<dao::QueryDef> m_QueryDef;
};

class DAOQueryDef : public DAODAO
{
public:
    DAOQueryDef(std::shared_ptr<dao::QueryDef> a_QueryDef, DAOBase* a_Owner);
    ~DAOQueryDef() override;

    std::string GetName() const;
    void SetSQL(const std::string& a_Sql);
    DAOParameters* GetParameters();
    void Close();
    void Execute(const vcl::Variant& a_Options);
    std::unique_ptr<DAORecordset> OpenRecordset(const vcl::Variant& a_Type, const vcl::Variant& a_Options,
                                                const vcl::Variant& a_LockEdits);

private:
    std::shared_ptr<dao::QueryDef> m_QueryDef;
    std::unique_ptr<DAOParameters> m_Parameters;
};

class DAOQueryDefs : public DAODynaCollection
{
public:
    DAOQueryDefs(std::shared_ptr<dao::Database> a_Database, DAOBase* a_Owner);
    std::unique_ptr<DAOQueryDef> GetItem(const vcl::Variant& a_Index) const;

protected:
    dao::HRESULT DoGetCount(int16_t& a_Count) const override;
    // A named query definition is stored when it is created; appending is refused.
    dao::HRESULT DoAppend(DAOBase& a_Object) override;
    dao::HRESULT DoDelete(const std::string& a_Name) override;

private:
    std::shared_ptr<dao::Database> m_Database;
};

class DAORelation : public DAODAO
{
public:
    DAORelation(std::shared_ptr<dao::Relation> a_Relation, DAOBase* a_Owner);
    ~DAORelation() override;

    std::string GetName() const;
    std::string GetTable() const;
    std::string GetForeignTable() const;
    DAOFields* GetFields();
    std::unique_ptr<DAOField> CreateField(const vcl::Variant& a_Name, const vcl::Variant& a_Type,
                                          const vcl::Variant& a_Size);
    const std::shared_ptr<dao::Relation>& GetRelation() const { return m_Relation; }

private:
    std::shared_ptr<dao::Relation> m_Relation;
    std::unique_ptr<DAOFields> m_Fields;
};

class DAORelations : public DAODynaCollection
{
public:
    DAORelations(std::shared_ptr<dao::Database> a_Database, DAOBase* a_Owner);
    std::unique_ptr<DAORelation> GetItem(const vcl::Variant& a_Index) const;

protected:
    dao::HRESULT DoGetCount(int16_t& a_Count) const override;
    dao::HRESULT DoAppend(DAOBase& a_Object) override;
    dao::HRESULT DoDelete(const std::string& a_Name) override;

private:
    std::shared_ptr<dao::Database> m_Database;
};

class DAODatabase : public DAODAO
{
public:
    DAODatabase(std::shared_ptr<dao::Database> a_Database, DAOBase* a_Owner);
    ~DAODatabase() override;

    int32_t GetRecordsAffected() const;
    DAOTableDefs* GetTableDefs();
    DAOQueryDefs* GetQueryDefs();
    DAORelations* GetRelations();
    void Close();
    void Execute(const std::string& a_Query, const vcl::Variant& a_Options);
    std::unique_ptr<DAORelation> CreateRelation(const vcl::Variant& a_Name, const vcl::Variant& a_Table,
                                                const vcl::Variant& a_ForeignTable,
                                                const vcl::Variant& a_Attributes);
    std::unique_ptr<DAOTableDef> CreateTableDef(const vcl::Variant& a_Name, const vcl::Variant& a_Attributes,
                                                const vcl::Variant& a_SourceTableName,
                                                const vcl::Variant& a_Connect);
    void BeginTrans();
    void CommitTrans(int32_t a_Options);
    void Rollback();
    // An empty name makes a temporary definition.
    std::unique_ptr<DAOQueryDef> CreateQueryDef(const vcl::Variant& a_Name, const vcl::Variant& a_Sql);
    // An omitted type opens a dynaset.
    std::unique_ptr<DAORecordset> OpenRecordset(const std::string& a_Name, const vcl::Variant& a_Type,
                                                const vcl::Variant& a_Options,
                                                const vcl::Variant& a_LockEdits);

private:
    std::shared_ptr<dao::Database> m_Database;
    std::unique_ptr<DAOTableDefs> m_TableDefs;
    std::unique_ptr<DAOQueryDefs> m_QueryDefs;
    std::unique_ptr<DAORelations> m_Relations;
};

// Whether a_Value is an omitted argument.
bool IsDAOEmptyParam(const vcl::Variant& a_Value);

template <class Call> void DAOBase::Invoke(const char* a_Operation, Call&& a_Call) const
{
    EnterDAOCall();
    dao::HRESULT result = dao::S_OK;
    try
    {
        result = a_Call();
    }
    catch (...)
    {
        LeaveDAOCall();
        throw;
    }
    LeaveDAOCall();
    if (dao::Failed(result))
    {
        throw EDAOError(this, result, a_Operation);
    }
}
