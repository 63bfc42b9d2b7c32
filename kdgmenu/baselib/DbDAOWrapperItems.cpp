/*
 * Wraps the dao engine objects (tables, indexes, fields, recordsets, queries, relations) in
 * DAO-style classes that take and return vcl::Variant. Each wrapper shares its engine object
 * through a shared_ptr and holds little state of its own beyond that. Engine calls that yield a
 * result code run inside Invoke under an operation name, while the Do... methods hand their code
 * back to the collection base class. Collections are built on first request and kept by their
 * parent wrapper, whereas GetItem and the Create... methods give the caller a fresh wrapper to
 * own. New fields and indexes are created first, then configured, then appended through the
 * matching collection.
 */
#include "DAOValues.h"
#include "DbDAOWrappers.h"

#include "dao/DaoDatabase.h"
#include "dao/DaoQueryDef.h"
#include "dao/DaoRecordset.h"
#include "dao/DaoRelation.h"
#include "dao/DaoTableDef.h"

#include <vector>

namespace
{
// Recovers the concrete wrapper from the DAOBase reference a collection's DoAppend receives. The
// pointer form of dynamic_cast gives null on a wrong type instead of throwing std::bad_cast, so
// the mismatch surfaces as EDAOConvError.
template <class Wrapper> Wrapper& Appended(DAOBase& a_Object)
{
    auto* wrapper = dynamic_cast<Wrapper*>(&a_Object);
    if (wrapper == nullptr)
    {
        throw EDAOConvError("Variant is not of type VT_Dispatch");
    }
    return *wrapper;
}

// Reads an optional numeric argument: an omitted one counts as 0, anything else is converted with
// AsInteger.
int32_t Number(const vcl::Variant& a_Value)
{
    return IsDAOEmptyParam(a_Value) ? 0 : a_Value.AsInteger();
}

// Yields a failure code and does not throw, so an unsupported operation travels the same result
// path as a failure reported by the engine.
dao::HRESULT NotSupported()
{
    return dao::FailureResult(dao::ERR_NOT_SUPPORTED);
}
} // namespace

// Builds the definition form of a field, which has a name and attributes but no value. m_Recordset
// stays null, and the other methods test the two pointers to tell which form they are in.
DAOField::DAOField(std::shared_ptr<dao::Field> a_Field, DAOBase* a_Owner)
    : DAODAO(a_Owner), m_Definition(std::move(a_Field))
{
}

// Builds the recordset form: a column number within a shared recordset, with m_Definition left
// null. No value is stored, so a DAOField kept across MoveNext reads the recordset again at each
// GetValue.
DAOField::DAOField(std::shared_ptr<dao::Recordset> a_Recordset, int16_t a_Column, DAOBase* a_Owner)
    : DAODAO(a_Owner), m_Recordset(std::move(a_Recordset)), m_Column(a_Column)
{
}

std::string DAOField::GetName() const
{
    std::string name;
    Invoke("DAOField.GetName",
           [&]
           {
               if (m_Definition)
               {
                   name = m_Definition->GetName();
                   return dao::S_OK;
               }
               return m_Recordset->GetFieldName(m_Column, name);
           });
    return name;
}

// Needs the recordset form; a field that came from a table, index or relation definition ends in
// NotSupported. The engine value is converted to a Variant after Invoke returns.
vcl::Variant DAOField::GetValue() const
{
    sqlite::Value value;
    Invoke("DAOField.GetValue",
           [&] { return m_Recordset ? m_Recordset->GetValue(m_Column, value) : NotSupported(); });
    return FromDAOValue(value);
}

// Writes straight to the shared recordset, so the change belongs to whatever AddNew or Edit is in
// progress there. ToDAOValue runs inside the lambda, and thus under Invoke, and is skipped for a
// definition field.
void DAOField::SetValue(const vcl::Variant& a_Value)
{
    Invoke("DAOField.SetValue", [&]
           { return m_Recordset ? m_Recordset->SetValue(m_Column, ToDAOValue(a_Value)) : NotSupported(); });
}

// Common path of the four definition setters below. It checks that a definition exists before
// calling a_Change, so a recordset column gets NotSupported and the setter is not run. Once
// a_Change returns, the operation counts as S_OK, since a_Change's own result is not looked at.
template <class Change> void DAOField::ChangeDefinition(const char* a_Operation, Change&& a_Change)
{
    Invoke(a_Operation,
           [&]
           {
               if (!m_Definition)
               {
                   return NotSupported();
               }
               a_Change(*m_Definition);
               return dao::S_OK;
           });
}

void DAOField::SetAttributes(int32_t a_Attributes)
{
    ChangeDefinition("DAOField.SetAttributes",
                     [&](dao::Field& a_Field) { a_Field.SetAttributes(a_Attributes); });
}

void DAOField::SetRequired(bool a_Required)
{
    ChangeDefinition("DAOField.SetRequired", [&](dao::Field& a_Field) { a_Field.SetRequired(a_Required); });
}

void DAOField::SetAllowZeroLength(bool a_Allow)
{
    ChangeDefinition("DAOField.SetAllowZeroLength",
                     [&](dao::Field& a_Field) { a_Field.SetAllowZeroLength(a_Allow); });
}

void DAOField::SetForeignName(const std::string& a_Name)
{
    ChangeDefinition("DAOField.SetForeignName", [&](dao::Field& a_Field) { a_Field.SetForeignName(a_Name); });
}

// a_Parent is a variant holding a shared table definition, recordset or relation. Which one it
// holds decides how items are counted and found, and whether appending is possible.
DAOFields::DAOFields(Parent a_Parent, DAOBase* a_Owner)
    : DAODynaCollection(a_Owner), m_Parent(std::move(a_Parent))
{
}

dao::HRESULT DAOFields::DoGetCount(int16_t& a_Count) const
{
    std::visit(
        [&](const auto& a_Parent)
        {
            using Kind = std::decay_t<decltype(*a_Parent)>;
            // The branch is chosen at compile time for each parent type, so a relation needs no
            // GetFieldCount and the other two need no GetFields. With a plain if, both branches
            // would have to compile for all three types. The relation's list size is narrowed to
            // the int16_t the interface uses.
            if constexpr (std::is_same_v<Kind, dao::Relation>)
            {
                a_Count = static_cast<int16_t>(a_Parent->GetFields().size());
            }
            else
            {
                a_Count = a_Parent->GetFieldCount();
            }
        },
        m_Parent);
    return dao::S_OK;
}

// Finds a field by name or by position, according to IsName, and wraps it in the form that suits
// the parent. The const_cast is there because item wrappers take a non-const owner while this
// lookup is const.
std::unique_ptr<DAOField> DAOFields::GetItem(const vcl::Variant& a_Index) const
{
    auto* owner = const_cast<DAOFields*>(this);
    std::unique_ptr<DAOField> result;
    Invoke("DAOFields.GetItem",
           [&]
           {
               if (const auto* tableDef = std::get_if<std::shared_ptr<dao::TableDef>>(&m_Parent))
               {
                   std::shared_ptr<dao::Field> field;
                   const dao::HRESULT found = IsName(a_Index)
                                                  ? (*tableDef)->GetField(a_Index.AsString(), field)
                                                  : (*tableDef)->GetField(Position(a_Index), field);
                   result = field ? std::make_unique<DAOField>(field, owner) : nullptr;
                   return found;
               }
               if (const auto* recordset = std::get_if<std::shared_ptr<dao::Recordset>>(&m_Parent))
               {
                   int16_t column = Position(a_Index);
                   std::string name;
                   // A name lookup writes the column number into column. For a position the number
                   // is already known, so GetFieldName is called for its result code, which shows
                   // whether the column exists; the name it returns is not used. A failed code
                   // leaves result null.
                   const dao::HRESULT found = IsName(a_Index)
                                                  ? (*recordset)->GetFieldIndex(a_Index.AsString(), column)
                                                  : (*recordset)->GetFieldName(column, name);
                   result =
                       dao::Failed(found) ? nullptr : std::make_unique<DAOField>(*recordset, column, owner);
                   return found;
               }
               const auto& fields = std::get<std::shared_ptr<dao::Relation>>(m_Parent)->GetFields();
               // Relations are searched here by a linear scan from position 0. With fields A and
               // B, position 1 gives B, while 2 or -1 matches nothing and ends in
               // ERR_ITEM_NOT_FOUND. The loop does not stop at a match, so if two fields share a
               // name the later one is returned.
               for (size_t i = 0; i < fields.size(); ++i)
               {
                   if (IsName(a_Index) ? fields[i]->GetName() == a_Index.AsString()
                                       : static_cast<int16_t>(i) == Position(a_Index))
                   {
                       result = std::make_unique<DAOField>(fields[i], owner);
                   }
               }
               return result ? dao::S_OK : dao::FailureResult(dao::ERR_ITEM_NOT_FOUND);
           });
    return result;
}

// Accepts a DAOField in definition form, normally one made by the parent's CreateField. A field
// taken from a recordset passes the cast but has no definition, so it raises the same error as a
// wrong wrapper type. If this collection itself belongs to a recordset, the result is
// NotSupported.
dao::HRESULT DAOFields::DoAppend(DAOBase& a_Object)
{
    const std::shared_ptr<dao::Field>& field = Appended<DAOField>(a_Object).GetDefinition();
    if (!field)
    {
        throw EDAOConvError("Variant is not of type VT_Dispatch");
    }
    if (const auto* tableDef = std::get_if<std::shared_ptr<dao::TableDef>>(&m_Parent))
    {
        return (*tableDef)->AppendField(field);
    }
    if (const auto* relation = std::get_if<std::shared_ptr<dao::Relation>>(&m_Parent))
    {
        (*relation)->AppendField(field);
        return dao::S_OK;
    }
    return NotSupported();
}

// Refused for every kind of parent, including table definitions that do accept an append.
dao::HRESULT DAOFields::DoDelete(const std::string&)
{
    return NotSupported();
}

DAOIndex::DAOIndex(std::shared_ptr<dao::Index> a_Index, DAOBase* a_Owner)
    : DAODAO(a_Owner), m_Index(std::move(a_Index))
{
}

// Destroys the cached m_Fields along with the index wrapper, so a pointer obtained from GetFields
// must not outlive this object.
DAOIndex::~DAOIndex() = default;

std::string DAOIndex::GetName() const
{
    return m_Index->GetName();
}

bool DAOIndex::GetPrimary() const
{
    return m_Index->GetPrimary();
}

void DAOIndex::SetUnique(bool a_Value)
{
    m_Index->SetUnique(a_Value);
}

void DAOIndex::SetRequired(bool a_Value)
{
    m_Index->SetRequired(a_Value);
}

void DAOIndex::SetIgnoreNulls(bool a_Value)
{
    m_Index->SetIgnoreNulls(a_Value);
}

void DAOIndex::SetPrimary(bool a_Value)
{
    m_Index->SetPrimary(a_Value);
}

// Creates the collection on the first call and returns the same one afterwards. The pointer is
// non-owning and callers must not delete it. The index is boxed in a Variant because the
// DAOIndexFields constructor takes one and unboxes it with GetDispatch.
DAOIndexFields* DAOIndex::GetFields()
{
    if (!m_Fields)
    {
        m_Fields = std::make_unique<DAOIndexFields>(vcl::Variant::FromDispatch(m_Index), this);
    }
    return m_Fields.get();
}

// Uses the name alone; the type and size arguments are ignored. No append happens here, so the
// caller passes the returned field to the collection from GetFields as a separate step.
std::unique_ptr<DAOField> DAOIndex::CreateField(const vcl::Variant& a_Name, const vcl::Variant&,
                                                const vcl::Variant&)
{
    return std::make_unique<DAOField>(m_Index->CreateField(a_Name.AsString()), this);
}

DAOIndexFields::DAOIndexFields(const vcl::Variant& a_Fields, DAOBase* a_Owner)
    : DAODynaCollection(a_Owner), m_Index(a_Fields.GetDispatch<dao::Index>())
{
    // GetDispatch yields null when the Variant does not hold a dao::Index. Stopping here means the
    // other methods can use m_Index without testing it.
    if (!m_Index)
    {
        throw EDAOConvError("Variant is not of type VT_Dispatch");
    }
}

dao::HRESULT DAOIndexFields::DoGetCount(int16_t& a_Count) const
{
    a_Count = static_cast<int16_t>(m_Index->GetFields().size());
    return dao::S_OK;
}

// Unlike DAOFields::DoAppend, a field without a definition is answered with a NotSupported code,
// not an exception. A wrapper of another class still throws from Appended.
dao::HRESULT DAOIndexFields::DoAppend(DAOBase& a_Object)
{
    const std::shared_ptr<dao::Field>& field = Appended<DAOField>(a_Object).GetDefinition();
    if (!field)
    {
        return NotSupported();
    }
    m_Index->AppendField(field);
    return dao::S_OK;
}

dao::HRESULT DAOIndexFields::DoDelete(const std::string&)
{
    return NotSupported();
}

DAOIndexes::DAOIndexes(std::shared_ptr<dao::TableDef> a_TableDef, DAOBase* a_Owner)
    : DAODynaCollection(a_Owner), m_TableDef(std::move(a_TableDef))
{
}

dao::HRESULT DAOIndexes::DoGetCount(int16_t& a_Count) const
{
    a_Count = m_TableDef->GetIndexCount();
    return dao::S_OK;
}

// The lambda fills index by name or by position, and the wrapper is built from it once Invoke has
// returned. Each call makes a new DAOIndex, so two lookups of one index give separate wrappers.
std::unique_ptr<DAOIndex> DAOIndexes::GetItem(const vcl::Variant& a_Index) const
{
    std::shared_ptr<dao::Index> index;
    Invoke("DAOIndexes.GetItem",
           [&]
           {
               return IsName(a_Index) ? m_TableDef->GetIndex(a_Index.AsString(), index)
                                      : m_TableDef->GetIndex(Position(a_Index), index);
           });
    return std::make_unique<DAOIndex>(index, const_cast<DAOIndexes*>(this));
}

// Takes a DAOIndex, usually from DAOTableDef::CreateIndex; any other wrapper class makes Appended
// throw before the table definition is touched.
dao::HRESULT DAOIndexes::DoAppend(DAOBase& a_Object)
{
    return m_TableDef->AppendIndex(Appended<DAOIndex>(a_Object).GetIndex());
}

dao::HRESULT DAOIndexes::DoDelete(const std::string& a_Name)
{
    return m_TableDef->DeleteIndex(a_Name);
}

DAOTableDef::DAOTableDef(std::shared_ptr<dao::TableDef> a_TableDef, DAOBase* a_Owner)
    : DAODAO(a_Owner), m_TableDef(std::move(a_TableDef))
{
}

DAOTableDef::~DAOTableDef() = default;

std::string DAOTableDef::GetName() const
{
    return m_TableDef->GetName();
}

// Built on first use and then reused, as is the collection in GetIndexes. Both pointers stay owned
// by this wrapper and become invalid with it.
DAOFields* DAOTableDef::GetFields()
{
    if (!m_Fields)
    {
        m_Fields = std::make_unique<DAOFields>(m_TableDef, this);
    }
    return m_Fields.get();
}

DAOIndexes* DAOTableDef::GetIndexes()
{
    if (!m_Indexes)
    {
        m_Indexes = std::make_unique<DAOIndexes>(m_TableDef, this);
    }
    return m_Indexes.get();
}

// Type and size may be omitted and then reach the engine as 0: a call with type 4 and no size
// passes 4 and 0. The type is narrowed to int16_t, so it has to fit that range. The new field is
// not part of the table until it is appended through GetFields.
std::unique_ptr<DAOField> DAOTableDef::CreateField(const vcl::Variant& a_Name, const vcl::Variant& a_Type,
                                                   const vcl::Variant& a_Size)
{
    std::shared_ptr<dao::Field> field;
    Invoke("DAOTableDef.CreateField",
           [&]
           {
               field = m_TableDef->CreateField(a_Name.AsString(), static_cast<int16_t>(Number(a_Type)),
                                               Number(a_Size));
               return dao::S_OK;
           });
    return std::make_unique<DAOField>(field, this);
}

std::unique_ptr<DAOIndex> DAOTableDef::CreateIndex(const vcl::Variant& a_Name)
{
    return std::make_unique<DAOIndex>(m_TableDef->CreateIndex(a_Name.AsString()), this);
}

DAORecordset::DAORecordset(std::shared_ptr<dao::Recordset> a_Recordset, DAOBase* a_Owner)
    : DAODAO(a_Owner), m_Recordset(std::move(a_Recordset))
{
}

DAORecordset::~DAORecordset() = default;

// This and the other plain state getters read the recordset directly, without Invoke, because they
// return a value and no result code.
bool DAORecordset::GetBOF() const
{
    return m_Recordset->GetBOF();
}

bool DAORecordset::GetEOF() const
{
    return m_Recordset->GetEOF();
}

bool DAORecordset::GetNoMatch() const
{
    return m_Recordset->GetNoMatch();
}

// The bookmark is an opaque byte string carried in a Variant. It can be given back to SetBookmark
// or used as the start of Move, both of which read it with GetBytes.
vcl::Variant DAORecordset::GetBookmark() const
{
    sqlite::Blob bookmark;
    Invoke("DAORecordset.GetBookmark", [&] { return m_Recordset->GetBookmark(bookmark); });
    return vcl::Variant::FromBytes(std::move(bookmark));
}

void DAORecordset::SetBookmark(const vcl::Variant& a_Bookmark)
{
    // GetBytes returns null when the Variant holds no bytes. An empty blob is passed on in that
    // case, which leaves it to the recordset to judge the bookmark.
    const std::vector<uint8_t>* bytes = a_Bookmark.GetBytes();
    Invoke("DAORecordset.SetBookmark",
           [&] { return m_Recordset->SetBookmark(bytes != nullptr ? *bytes : sqlite::Blob()); });
}

// Returns a bookmark in the same form as GetBookmark, so assigning it to SetBookmark after Update
// moves to the row just written.
vcl::Variant DAORecordset::GetLastModified() const
{
    sqlite::Blob bookmark;
    Invoke("DAORecordset.GetLastModified", [&] { return m_Recordset->GetLastModified(bookmark); });
    return vcl::Variant::FromBytes(std::move(bookmark));
}

void DAORecordset::SetIndex(const std::string& a_Name)
{
    Invoke("DAORecordset.SetIndex", [&] { return m_Recordset->SetIndex(a_Name); });
}

int32_t DAORecordset::GetRecordCount() const
{
    return m_Recordset->GetRecordCount();
}

int32_t DAORecordset::GetAbsolutePosition() const
{
    return m_Recordset->GetAbsolutePosition();
}

// The fields share this recordset, so values set through them and the cursor moves made here act
// on the same row state.
DAOFields* DAORecordset::GetFields()
{
    if (!m_Fields)
    {
        m_Fields = std::make_unique<DAOFields>(m_Recordset, this);
    }
    return m_Fields.get();
}

// Starts a new row. Its values are then set through the fields from GetFields, and Update stores
// it or CancelUpdate drops it.
void DAORecordset::AddNew()
{
    Invoke("DAORecordset.AddNew", [&] { return m_Recordset->AddNew(); });
}

void DAORecordset::Close()
{
    Invoke("DAORecordset.Close", [&] { return m_Recordset->Close(); });
}

void DAORecordset::Delete()
{
    Invoke("DAORecordset.Delete", [&] { return m_Recordset->Delete(); });
}

void DAORecordset::Edit()
{
    Invoke("DAORecordset.Edit", [&] { return m_Recordset->Edit(); });
}

void DAORecordset::MoveFirst()
{
    Invoke("DAORecordset.MoveFirst", [&] { return m_Recordset->MoveFirst(); });
}

void DAORecordset::MoveNext()
{
    Invoke("DAORecordset.MoveNext", [&] { return m_Recordset->MoveNext(); });
}

void DAORecordset::MovePrevious()
{
    Invoke("DAORecordset.MovePrevious", [&] { return m_Recordset->MovePrevious(); });
}

void DAORecordset::MoveLast(int32_t a_Options)
{
    Invoke("DAORecordset.MoveLast", [&] { return m_Recordset->MoveLast(a_Options); });
}

// Moves by a_Rows from the current row, or from a_Start when that holds a bookmark.
void DAORecordset::Move(int32_t a_Rows, const vcl::Variant& a_Start)
{
    Invoke("DAORecordset.Move",
           [&]
           {
               const std::vector<uint8_t>* start = a_Start.GetBytes();
               // The bookmark is applied before the relative move, since the offset counts from
               // it: with a bookmark and a_Rows 3, the cursor goes to the bookmarked row and then
               // three further. If placing fails, that code is returned and Move is not called.
               const dao::HRESULT placed = start != nullptr ? m_Recordset->SetBookmark(*start) : dao::S_OK;
               return dao::Failed(placed) ? placed : m_Recordset->Move(a_Rows);
           });
}

// Takes exactly 13 key slots, of which the leading filled ones are used, in the order given.
void DAORecordset::Seek(const std::string& a_Comparison, const vcl::Variant (&a_Keys)[13])
{
    Invoke("DAORecordset.Seek",
           [&]
           {
               std::vector<sqlite::Value> keys;
               for (const vcl::Variant& key : a_Keys)
               {
                   // The first empty slot ends the key list. Slots holding 5, "A", empty, 7 give
                   // the two keys 5 and "A", and the 7 is never read.
                   if (IsDAOEmptyParam(key))
                   {
                       break;
                   }
                   keys.push_back(ToDAOValue(key));
               }
               return m_Recordset->Seek(a_Comparison, keys);
           });
}

void DAORecordset::Seek(const std::string& a_Comparison, const vcl::Variant& a_Key)
{
    // The remaining 12 slots are written out because any left off would become default-constructed
    // Variants instead of DAOEmptyParam, the marker that the other overload stops at.
    const vcl::Variant keys[13] = {a_Key,         DAOEmptyParam, DAOEmptyParam, DAOEmptyParam, DAOEmptyParam,
                                   DAOEmptyParam, DAOEmptyParam, DAOEmptyParam, DAOEmptyParam, DAOEmptyParam,
                                   DAOEmptyParam, DAOEmptyParam, DAOEmptyParam};
    Seek(a_Comparison, keys);
}

void DAORecordset::CancelUpdate(int32_t a_UpdateType)
{
    Invoke("DAORecordset.CancelUpdate", [&] { return m_Recordset->CancelUpdate(a_UpdateType); });
}

void DAORecordset::Update(int32_t a_UpdateType, bool a_Force)
{
    Invoke("DAORecordset.Update", [&] { return m_Recordset->Update(a_UpdateType, a_Force); });
}

// A parameter is just a position within the shared query, so SetValue writes into the query itself
// and the value outlives this wrapper.
DAOParameter::DAOParameter(std::shared_ptr<dao::QueryDef> a_QueryDef, int16_t a_Index, DAOBase* a_Owner)
    : DAODAO(a_Owner), m_QueryDef(std::move(a_QueryDef)), m_Index(a_Index)
{
}

void DAOParameter::SetValue(const vcl::Variant& a_Value)
{
    Invoke("DAOParameter.SetValue",
           [&] { return m_QueryDef->SetParameterValue(m_Index, ToDAOValue(a_Value)); });
}

DAOParameters::DAOParameters(std::shared_ptr<dao::QueryDef> a_QueryDef, DAOBase* a_Owner)
    : DAOCollection(a_Owner), m_QueryDef(std::move(a_QueryDef))
{
}

dao::HRESULT DAOParameters::DoGetCount(int16_t& a_Count) const
{
    return m_QueryDef->GetParameterCount(a_Count);
}

std::unique_ptr<DAOParameter> DAOParameters::GetItem(const vcl::Variant& a_Index) const
{
    int16_t index = Position(a_Index);
    Invoke("DAOParameters.GetItem",
           [&]
           {
               // A name is resolved to a position by the query, which replaces the starting value
               // of index.
               if (IsName(a_Index))
               {
                   return m_QueryDef->GetParameterIndex(a_Index.AsString(), index);
               }
               int16_t count = 0;
               const dao::HRESULT counted = m_QueryDef->GetParameterCount(count);
               // DAOParameter stores a bare number, so a position is checked against the count
               // before one is built. With two parameters, 0 and 1 pass, while 2 and -1 give
               // ERR_ITEM_NOT_FOUND. If counting itself failed, that code is passed on unchanged.
               return dao::Failed(counted) || (index >= 0 && index < count)
                          ? counted
                          : dao::FailureResult(dao::ERR_ITEM_NOT_FOUND);
           });
    return std::make_unique<DAOParameter>(m_QueryDef, index, const_cast<DAOParameters*>(this));
}

DAOQueryDef::DAOQueryDef(std::shared_ptr<dao::QueryDef> a_QueryDef, DAOBase* a_Owner)
    : DAODAO(a_Owner), m_QueryDef(std::move(a_QueryDef))
{
}

DAOQueryDef::~DAOQueryDef() = default;

std::string DAOQueryDef::GetName() const
{
    return m_QueryDef->GetName();
}

void DAOQueryDef::SetSQL(const std::string& a_Sql)
{
    Invoke("DAOQueryDef.SetSQL", [&] { return m_QueryDef->SetSQL(a_Sql); });
}

// The cached collection works on the same query as Execute and OpenRecordset, so parameter values
// are set through it before either is called.
DAOParameters* DAOQueryDef::GetParameters()
{
    if (!m_Parameters)
    {
        m_Parameters = std::make_unique<DAOParameters>(m_QueryDef, this);
    }
    return m_Parameters.get();
}

void DAOQueryDef::Close()
{
    Invoke("DAOQueryDef.Close", [&] { return m_QueryDef->Close(); });
}

// The options argument is accepted but ignored.
void DAOQueryDef::Execute(const vcl::Variant&)
{
    Invoke("DAOQueryDef.Execute", [&] { return m_QueryDef->Execute(); });
}

std::unique_ptr<DAORecordset> DAOQueryDef::OpenRecordset(const vcl::Variant& a_Type, const vcl::Variant&,
                                                         const vcl::Variant&)
{
    std::shared_ptr<dao::Recordset> recordset;
    Invoke("DAOQueryDef.OpenRecordset",
           [&]
           {
               // An omitted type means a dynaset. The other two arguments have no effect, whatever
               // the caller passes.
               const int32_t type = IsDAOEmptyParam(a_Type) ? dao::dbOpenDynaset : a_Type.AsInteger();
               return m_QueryDef->OpenRecordset(type, recordset);
           });
    return std::make_unique<DAORecordset>(recordset, this);
}

DAORelation::DAORelation(std::shared_ptr<dao::Relation> a_Relation, DAOBase* a_Owner)
    : DAODAO(a_Owner), m_Relation(std::move(a_Relation))
{
}

DAORelation::~DAORelation() = default;

std::string DAORelation::GetName() const
{
    return m_Relation->GetName();
}

std::string DAORelation::GetTable() const
{
    return m_Relation->GetTable();
}

std::string DAORelation::GetForeignTable() const
{
    return m_Relation->GetForeignTable();
}

// The relation is handed over as the variant's Relation alternative, which selects the list-based
// counting and scanning in DAOFields.
DAOFields* DAORelation::GetFields()
{
    if (!m_Fields)
    {
        m_Fields = std::make_unique<DAOFields>(m_Relation, this);
    }
    return m_Fields.get();
}

// Names the field on the primary side; type and size are ignored. The matching column of the
// foreign table is set with SetForeignName on the result, which is then appended through
// GetFields.
std::unique_ptr<DAOField> DAORelation::CreateField(const vcl::Variant& a_Name, const vcl::Variant&,
                                                   const vcl::Variant&)
{
    return std::make_unique<DAOField>(m_Relation->CreateField(a_Name.AsString()), this);
}
