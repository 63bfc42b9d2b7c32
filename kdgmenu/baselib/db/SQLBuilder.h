#pragma once
// The SELECT statement builder: from an object description, the properties to select,
// a sort order and a sequence of conditions it writes the lines of one statement and
// its named parameters. Tables reached through foreign keys are joined by themselves;
// values never enter the text: each becomes a parameter.

#include "ClassArray.h"
#include "PropRef.h"
#include "PropRefList.h"
#include "UList.h"
#include "WexObj.h"

#include "vcl/StringList.h"
#include "vcl/Variant.h"

#include <memory>
#include <string>
#include <vector>

class TAppObjDesc;
class TAppProp;
class TAppSortOrder;

// The quotes a back end's SQL puts around a table, alias or field name.
struct TSQLNameQuotes
{
    char Open = '"';
    char Close = '"';
};

// The SQL standard's quotes, which the BDE engine and SQLite take.
constexpr TSQLNameQuotes SQL_NAME_QUOTES_STANDARD{'"', '"'};
// Jet's brackets, which the DAO engine turns into quoted names.
constexpr TSQLNameQuotes SQL_NAME_QUOTES_BRACKETS{'[', ']'};

// a_Name as one name in SQL: as it stands when it is a plain identifier (a letter or "_",
// then letters, digits and "_"), else between a_Quotes, so that names with blanks work.
// Every name the framework writes into SQL goes through here. A name that holds the
// closing quote fails an assertion: no back end can take it.
std::string SQLName(const std::string& a_Name, const TSQLNameQuotes& a_Quotes);

class TCondition : public TWexObject
{
public:
    virtual std::unique_ptr<TCondition> Clone() const = 0;
    // The same object, or one of the same class with the same content.
    virtual bool IsEqual(const TCondition* a_Other) const;
};

// A condition that consists of a text: a symbol, a name or a literal.
template <class Self> class TTextCondition : public TCondition
{
public:
    explicit TTextCondition(std::string a_Text) : m_Text(std::move(a_Text)) {}

    const std::string& GetText() const { return m_Text; }
    std::unique_ptr<TCondition> Clone() const override { return std::make_unique<Self>(m_Text); }
    bool IsEqual(const TCondition* a_Other) const override
    {
        const auto* other = dynamic_cast<const Self*>(a_Other);
        return other != nullptr && other->m_Text == m_Text;
    }

private:
    std::string m_Text;
};

// An SQL symbol or keyword with its blanks.
class TWhereSym : public TTextCondition<TWhereSym>
{
public:
    using TTextCondition::TTextCondition;
};

// The table name of a description, written as a name of the back end (SQLName).
class TWhereTableName : public TWhereSym
{
public:
    using TWhereSym::TWhereSym;
    std::unique_ptr<TCondition> Clone() const override
    {
        return std::make_unique<TWhereTableName>(GetText());
    }
};

class TWhereName : public TTextCondition<TWhereName>
{
public:
    using TTextCondition::TTextCondition;
};

// Literal SQL that a condition array turns into a symbol, freeing this object.
class TWhereLiteralProp : public TTextCondition<TWhereLiteralProp>
{
public:
    using TTextCondition::TTextCondition;
};

class TWhereProp : public TCondition
{
public:
    explicit TWhereProp(const TPropRef& a_PropRef) : m_PropRef(a_PropRef) {}

    const TPropRef& GetPropRef() const { return m_PropRef; }
    std::unique_ptr<TCondition> Clone() const override { return std::make_unique<TWhereProp>(m_PropRef); }
    bool IsEqual(const TCondition* a_Other) const override;

private:
    TPropRef m_PropRef;
};

class TWhereValue : public TCondition
{
public:
    explicit TWhereValue(vcl::Variant a_Value) : m_Value(std::move(a_Value)) {}

    const vcl::Variant& GetValue() const { return m_Value; }
    std::unique_ptr<TCondition> Clone() const override { return std::make_unique<TWhereValue>(m_Value); }
    bool IsEqual(const TCondition* a_Other) const override;

private:
    vcl::Variant m_Value;
};

class TWhereParam : public TCondition
{
public:
    TWhereParam(std::string a_Name, vcl::Variant a_Value)
        : m_Name(std::move(a_Name)), m_Value(std::move(a_Value))
    {
    }

    const std::string& GetName() const { return m_Name; }
    const vcl::Variant& GetValue() const { return m_Value; }
    std::unique_ptr<TCondition> Clone() const override
    {
        return std::make_unique<TWhereParam>(m_Name, m_Value);
    }
    bool IsEqual(const TCondition* a_Other) const override;

private:
    std::string m_Name;
    vcl::Variant m_Value;
};

// The shared symbols, created on first use and freed by the finalization registry.
TWhereSym* WhereNot();
TWhereSym* WhereAnd();
TWhereSym* WhereOr();
TWhereSym* WhereEqual();
TWhereSym* WhereNotEqual();
TWhereSym* WhereLeftOuterEqual();
TWhereSym* WhereRightOuterEqual();
TWhereSym* WhereGreaterEqual();
TWhereSym* WhereGreater();
TWhereSym* WhereLessEqual();
TWhereSym* WhereLess();
TWhereSym* WhereOpen();
TWhereSym* WhereClose();
TWhereSym* WhereLike();
TWhereSym* WhereNull();
TWhereSym* WhereIsNull();
TWhereSym* WhereIsNotNull();
TWhereSym* WhereIn();
TWhereSym* WhereSelect();
TWhereSym* WhereFrom();
TWhereSym* WhereWhere();

// An aggregate function: the texts around its argument.
class TAggregateFunction : public TWexObject
{
public:
    TAggregateFunction(std::string a_Open, std::string a_Close)
        : Open(std::move(a_Open)), Close(std::move(a_Close))
    {
    }

    std::string Open;
    std::string Close;
};

TAggregateFunction* AggregateAvg();
TAggregateFunction* AggregateMin();
TAggregateFunction* AggregateMax();
TAggregateFunction* AggregateSum();
TAggregateFunction* AggregateCount();

// One element of a condition list: an object (symbol, property, application object
// ...) or a plain value.
class TVarRec
{
public:
    TVarRec(vcl::TObject* a_Object) : m_Object(a_Object), m_IsObject(true) {}
    TVarRec(const TAppProp* a_Prop);
    TVarRec(int32_t a_Value) : m_Value(a_Value) {}
    TVarRec(bool a_Value) : m_Value(a_Value) {}
    TVarRec(char a_Value) : m_Value(std::string(1, a_Value)) {}
    TVarRec(double a_Value) : m_Value(a_Value) {}
    TVarRec(const char* a_Value) : m_Value(std::string(a_Value)) {}
    TVarRec(std::string a_Value) : m_Value(std::move(a_Value)) {}
    TVarRec(vcl::Currency a_Value) : m_Value(a_Value) {}
    TVarRec(vcl::Variant a_Value) : m_Value(std::move(a_Value)) {}

    bool IsObject() const { return m_IsObject; }
    vcl::TObject* Object() const { return m_Object; }
    const vcl::Variant& Value() const { return m_Value; }

private:
    vcl::TObject* m_Object = nullptr;
    vcl::Variant m_Value;
    bool m_IsObject = false;
};

vcl::TObject* TVarRecAsTObject(const TVarRec& a_Element);
void TVarRecAsVariant(const TVarRec& a_Element, vcl::Variant& a_Value);

class TConditionArray : public TClassArray
{
public:
    // a_OwnObjects must be true; a_AppObjDesc may be null.
    TConditionArray(int a_GrowBy, bool a_OwnObjects, const TAppObjDesc* a_AppObjDesc);

    const TAppObjDesc* GetAppObjDesc() const;
    void SetAppObjDesc(const TAppObjDesc* a_AppObjDesc) { m_AppObjDesc = a_AppObjDesc; }
    TCondition* Get(int a_Index) const { return static_cast<TCondition*>(TClassArray::Get(a_Index)); }
    int Add(std::unique_ptr<TCondition> a_Condition) { return TClassArray::Add(a_Condition.release()); }
    void AddSym(const TVarRec& a_Element);
    void AddConditions(std::initializer_list<TVarRec> a_Elements);
    std::unique_ptr<TConditionArray> Clone() const;

private:
    const TAppObjDesc* m_AppObjDesc;
};

// An extra select expression with the column alias of a_PropRef.
class TLiteralField : public TWexObject
{
public:
    TLiteralField(std::string a_Expression, const TPropRef& a_PropRef)
        : Expression(std::move(a_Expression)), PropRef(a_PropRef)
    {
    }

    std::string Expression;
    TPropRef PropRef;
    TAppPropRefList UsedPropRefs{true};
};

// Parameter data types and kinds of the statement's parameters.
enum class TSQLParamType : uint8_t
{
    Unknown,
    Date
};

struct TSQLParam
{
    std::string Name;
    TSQLParamType DataType = TSQLParamType::Unknown;
    bool InputOutput = true;
    vcl::Variant Value;
};

class TSQLBuilder : public TWexObject
{
public:
    TSQLBuilder();
    ~TSQLBuilder() override;

    // The dialect settings of the back end.
    std::string TableAliasSeparator = " ";
    bool UseJoinSyntax = true;
    std::string TableSeparator = " ";
    bool UseOuterJoinOperator = true;
    char ParamPrefix = ':';
    char ParamSuffix = ' ';
    std::string ColumnAliasKeyword = " AS ";
    char WildcardChar = '*';
    // Around the table, alias and field names that are not plain identifiers.
    TSQLNameQuotes NameQuotes = SQL_NAME_QUOTES_STANDARD;

    bool Distinct = false;
    const TAppSortOrder* SortOrder = nullptr;
    TAppPropRefList SelectPropRefs{true};
    TAppPropRefList GroupByPropRefs{true};
    TObjectList LiteralFields{TOwnership::Owned};
    // Output of BuildSQL.
    vcl::TStringList SQL;
    std::vector<TSQLParam> Params;

    const TAppObjDesc* GetAppObjDesc() const { return m_AppObjDesc; }
    TConditionArray& GetConditions() { return m_Conditions; }
    bool IsReverse() const { return m_Reverse; }

    // The description must have a table or be a view; then Clear.
    void SetAppObjDesc(const TAppObjDesc* a_AppObjDesc);
    // Empties the conditions, the entries, the parameters and the statement.
    void Clear();
    void SetSelectPropRefs(const TAppPropRefList* a_List);
    void AddFields(std::initializer_list<const TAppProp*> a_Props);
    void AddConditions(std::initializer_list<TVarRec> a_Elements);
    // a_Array's conditions as one bracketed group, replacing or after the present ones.
    void SetConditionArray(const TConditionArray& a_Array);
    void AddConditionArray(const TConditionArray& a_Array);
    void BuildSQL(bool a_Reverse);

    // Shared symbols: created once, freed at finalization.
    static void InitSymbols();
    static void FreeSymbols();

private:
    std::string UseTable(const TPropRef& a_PropRef);
    void AddTable(const std::string& a_TableName, const std::string& a_Alias, const TPropRef& a_PropRef);
    // The field name of a_PropRef as the back end writes it.
    std::string FieldName(const TPropRef& a_PropRef) const;
    std::string Column(const TPropRef& a_PropRef);
    void BuildOrderFields();
    void DoBuildOrderFields(const TAppSortOrder* a_SortOrder);
    void BuildSelectFields();
    void AddOrderFieldsToSelect();
    void BuildGroupByFields();
    void BuildWhereCond();
    void AddParam(const std::string& a_Name, const vcl::Variant& a_Value, bool a_Date);
    void AddSeparated(const vcl::TStringList& a_Entries, const std::string& a_Separator);
    void AddNestedJoins(const vcl::TStringList& a_Entries, const std::string& a_Separator);

    const TAppObjDesc* m_AppObjDesc = nullptr;
    TConditionArray m_Conditions{5, true, nullptr};
    bool m_Reverse = false;
    TClassArray m_Joins{5, true};
    vcl::TStringList m_TableAliases;
    vcl::TStringList m_FromEntries;
    vcl::TStringList m_OrderByEntries;
    vcl::TStringList m_SelectEntries;
    vcl::TStringList m_GroupByEntries;
    vcl::TStringList m_WhereEntries;
};

// " DESC" for 1, " ASC" for 2.
std::string SortorderFlagToSQLString(int a_Direction);
