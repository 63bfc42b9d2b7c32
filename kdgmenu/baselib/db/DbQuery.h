#pragma once
// One SQL statement of a database connection: a SELECT that is opened and read row by
// row, or an action query that is executed. The query owns its fields, its parameters
// and counts the bookmarks it handed out; back ends derive one class each.

#include "PropRef.h"
#include "WexObj.h"

#include "vcl/Variant.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TAppDatabaseConnection;
class TAppObj;
class TAppQuery;
class TSQLBuilder;

constexpr uint8_t QK_ACTION = 1;
constexpr uint8_t QK_SELECT = 2;

// One column of the current result.
class TAppField : public TWexObject
{
public:
    TAppField(int32_t a_Index, TAppQuery* a_Query, std::string a_Name);

    int32_t GetIndex() const { return m_Index; }
    const std::string& GetName() const { return m_Name; }
    void GetValueFromQuery(vcl::Variant& a_Value) const;
    void GetValue(vcl::Variant& a_Value) const { GetValueFromQuery(a_Value); }
    int32_t GetAsInteger() const;

private:
    int32_t m_Index;
    std::string m_Name;
    TAppQuery* m_Query;
};

// One named parameter; the value is unassigned after creation.
class TAppParam : public TWexObject
{
public:
    explicit TAppParam(std::string a_Name, vcl::Variant a_Value = vcl::Variant())
        : m_Name(std::move(a_Name)), m_Value(std::move(a_Value))
    {
    }

    const std::string& GetName() const { return m_Name; }
    void GetValue(vcl::Variant& a_Value) const { a_Value = m_Value; }
    const vcl::Variant& GetValue() const { return m_Value; }
    void SetValue(const vcl::Variant& a_Value) { m_Value = a_Value; }
    std::string GetAsString() const { return vcl::VarToStr(m_Value); }

private:
    std::string m_Name;
    vcl::Variant m_Value;
};

// A remembered position of an open SELECT; valid while its query keeps the open count
// it was made under. Back ends add their engine position.
class TAppQueryBookMark : public TWexObject
{
public:
    explicit TAppQueryBookMark(TAppQuery* a_Query);
    ~TAppQueryBookMark() override;

    TAppQuery* GetQuery() const { return m_Query; }
    int32_t GetRecordNr() const { return m_RecordNr; }
    int32_t GetOpenCount() const { return m_OpenCount; }

private:
    TAppQuery* m_Query;
    int32_t m_RecordNr;
    int32_t m_OpenCount;
};

class TAppQuery : public TWexObject
{
public:
    TAppQuery(TAppDatabaseConnection* a_Connection, uint8_t a_Kind);
    // Back-end destructors call CloseIfOpen first.
    ~TAppQuery() override;

    TAppDatabaseConnection* GetConnection() const { return m_Connection; }
    uint8_t GetKind() const { return m_Kind; }
    bool GetOwnsConnection() const { return m_OwnsConnection; }
    void SetOwnsConnection(bool a_Owns) { m_OwnsConnection = a_Owns; }
    bool GetFetchAllOnOpen() const { return m_FetchAllOnOpen; }
    void SetFetchAllOnOpen(bool a_FetchAll) { m_FetchAllOnOpen = a_FetchAll; }
    bool GetReverse() const { return m_Reverse; }
    bool GetInUse() const { return m_InUse; }
    int32_t GetOpenCount() const { return m_OpenCount; }
    int32_t GetBookmarkCount() const { return m_BookmarkCount; }

    // A SELECT: parameters to the engine, open, fields; on a single-cursor database
    // the query holds the connection, and with FetchAllOnOpen reads all and frees it.
    void Open();
    void Close();
    void CloseIfOpen();
    // An action query; the tables it writes get a new change stamp also when it fails.
    void Execute();
    void FetchAll();

    int GetFieldCount() const { return static_cast<int>(m_Fields.size()); }
    TAppField* GetField(int a_Index) const;
    int GetParamCount() const { return static_cast<int>(m_Params.size()); }
    TAppParam* GetParam(int a_Index) const;
    void GetFieldValue(int a_Index, vcl::Variant& a_Value) { DoGetFieldValue(a_Index, a_Value); }

    // Appends the parameter's SQL; a parameter of the same name takes the new value.
    void AddParam(std::unique_ptr<TAppParam> a_Param);
    // The parameter without SQL, for statements that place its placeholder themselves.
    void BindParam(std::unique_ptr<TAppParam> a_Param);
    void SQLAddFromQueryBuilder(const TSQLBuilder* a_Builder);
    void SetReverse(bool a_Reverse);

    // Null when the cursor stands on no record.
    TAppQueryBookMark* CreateBookmark();
    bool IsValidBookmark(const TAppQueryBookMark* a_Bookmark) const;
    void GotoBookmark(TAppQueryBookMark* a_Bookmark);
    // Frees and clears a_Bookmark; null is ignored.
    void FreeBookmark(TAppQueryBookMark*& a_Bookmark);

    void LoadAppObj(TAppObj* a_AppObj);
    void SetInUse(bool a_InUse);
    void CreateFields();
    void CopyParams() { DoCopyParams(); }

    // " :" + name + " ".
    virtual std::string GetParamSQL(const std::string& a_Name) const;
    virtual int32_t GetRowsAffected() = 0;
    virtual int32_t GetRecordNr() const { return m_RecordNr; }
    virtual bool GetIsOpen() const = 0;
    virtual bool AtRecord() const = 0;
    virtual int32_t GetRecordCount() = 0;
    virtual bool MoveFirst() = 0;
    virtual bool MovePrev() = 0;
    virtual bool MoveLast() = 0;
    virtual bool MoveNext() = 0;
    // a_Distance returns the distance moved.
    virtual bool MoveBy(int32_t& a_Distance) = 0;
    virtual bool FetchFirst() = 0;
    virtual void GetSQL(std::string& a_Text) const = 0;
    virtual void AddSQL(const std::string& a_Text) = 0;
    virtual void ClearSQL() = 0;
    virtual void GetSQLWithParams(std::string& a_Text) const = 0;

protected:
    virtual void DoCopyParams() = 0;
    virtual void DoCreateFields() = 0;
    virtual void DoGetFieldValue(int a_Index, vcl::Variant& a_Value) = 0;
    virtual void DoClose() = 0;
    virtual TAppQueryBookMark* DoCreateBookmark() = 0;
    virtual void DoExecute() = 0;
    virtual void DoFetchAll() = 0;
    virtual void DoGotoBookmark(TAppQueryBookMark* a_Bookmark) = 0;
    virtual void DoOpen() = 0;
    virtual void DoLoadAppObj(TAppObj* a_AppObj) = 0;

    // For DoCreateFields.
    void AppendField(const std::string& a_Name);
    // For ClearSQL.
    void ClearParams() { m_Params.clear(); }

private:
    friend class TAppQueryBookMark;
    void MarkWrittenTablesChanged();

    TAppDatabaseConnection* m_Connection;
    bool m_OwnsConnection = false;
    uint8_t m_Kind;
    bool m_FetchAllOnOpen;
    int32_t m_RecordNr = 0;
    int32_t m_BookmarkCount = 0;
    int32_t m_OpenCount = 0;
    bool m_Reverse = false;
    bool m_InUse = false;
    std::vector<std::unique_ptr<TAppField>> m_Fields;
    std::vector<std::unique_ptr<TAppParam>> m_Params;
};

// The PropRef of a result-column alias "P" + the PropRef's text form.
void FieldAliasToPropRef(const std::string& a_Alias, TPropRef& a_PropRef);
// The names of the tables an upper-case UPDATE, INSERT or DELETE text writes.
std::vector<std::string> CreateTableNameList(const std::string& a_UpperSQL);
