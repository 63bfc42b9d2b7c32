/*
 * Checks the statement text and parameter list that TSQLBuilder derives from property references,
 * condition arrays and sort orders; nothing is sent to a database. The fixture ties one builder to
 * the TBook description, while cases that need other settings make a builder of their own. A test
 * first supplies the description, fields, conditions or sort order, then calls BuildSQL, and
 * afterwards reads SQL line by line and Params by position. The last test covers refused calls and
 * what a condition array stores for the symbols given to it.
 */
#include "ModelFixture.h"

#include "SQLBuilder.h"

#include <vector>

using namespace testmodel;

namespace
{
// Copying into a vector lets a test compare the whole statement at once, so a failure shows all
// lines rather than the first wrong one.
std::vector<std::string> Lines(const vcl::TStringList& a_List)
{
    std::vector<std::string> lines;
    for (int i = 0; i < a_List.Count(); ++i)
    {
        lines.push_back(a_List.Strings(i));
    }
    return lines;
}

// Against the defaults, these settings turn "Book tblBookAlias" into "Book as tblBookAlias" and
// ":param0 " into "[param0]". The default suffix is a space, which is why the other expected texts
// have a blank before the closing bracket.
void UseFileDialect(TSQLBuilder& a_Builder)
{
    a_Builder.TableAliasSeparator = " as ";
    a_Builder.ParamPrefix = '[';
    a_Builder.ParamSuffix = ']';
    a_Builder.ColumnAliasKeyword = " as ";
}
} // namespace

class BaseLibSQL : public BaseLibModel
{
protected:
    void SetUp() override
    {
        BaseLibModel::SetUp();
        m_Books = GetAppObjDescByClass(&TBook::StaticClass);
        m_Builder->SetAppObjDesc(m_Books);
        m_Book = Create<TBook>();
    }

    // The list is destroyed when this returns, before the test calls BuildSQL, so the helper
    // relies on the builder having taken over the references during the call.
    void Select(std::initializer_list<TPropRef> a_PropRefs)
    {
        TAppPropRefList list(true);
        for (const TPropRef& propRef : a_PropRefs)
        {
            list.Add(propRef);
        }
        m_Builder->SetSelectPropRefs(&list);
    }

    const TAppObjDesc* m_Books = nullptr;
    // GoogleTest constructs a new fixture for each test, so settings and conditions given to this
    // builder cannot carry over into another test.
    std::unique_ptr<TSQLBuilder> m_Builder = std::make_unique<TSQLBuilder>();
    std::unique_ptr<TBook> m_Book;
};

// Both cases make the same request and differ only in the dialect settings, so the expected lines
// show exactly which pieces of text those settings reach.
TEST_F(BaseLibSQL, ValuesBecomeParametersInEitherDialect)
{
    const struct
    {
        bool FileDialect;
        std::vector<std::string> Lines;
    } cases[] = {
        {true,
         {"SELECT ", "tblBookAlias.ID as P0", ",tblBookAlias.Title as P1", " FROM ", "Book as tblBookAlias",
          " WHERE ", "(tblBookAlias.Pages = [param0])"}},
        {false,
         {"SELECT ", "tblBookAlias.ID AS P0", ",tblBookAlias.Title AS P1", " FROM ", "Book tblBookAlias",
          " WHERE ", "(tblBookAlias.Pages = :param0 )"}},
    };
    for (const auto& c : cases)
    {
        TSQLBuilder builder;
        if (c.FileDialect)
        {
            UseFileDialect(builder);
        }
        builder.SetAppObjDesc(m_Books);
        builder.AddFields({m_Book->ID.Get(), m_Book->Title.Get()});
        TConditionArray conditions(5, true, m_Books);
        // Outside text stays a value: it never becomes part of the statement.
        conditions.AddConditions({m_Book->Pages.Get(), WhereEqual(), "2'; DROP TABLE Book"});
        builder.AddConditionArray(conditions);
        builder.BuildSQL(false);
        EXPECT_EQ(Lines(builder.SQL), c.Lines);
        // ASSERT rather than EXPECT, because the lines below index Params[0] and must not run on
        // an empty list.
        ASSERT_EQ(builder.Params.size(), 1u);
        EXPECT_EQ(builder.Params[0].Name, "param0");
        EXPECT_EQ(builder.Params[0].DataType, TSQLParamType::Unknown);
        EXPECT_EQ(builder.Params[0].Value.AsString(), "2'; DROP TABLE Book");
    }
}

// Aliases spell out the path of property numbers. The author is property 4 of a book, giving
// tblAuthorAlias_4; the publisher is property 3 of that author, giving tblPublisherAlias_4_3; and
// its property 1 is selected as P4_3_1. Two references end in Author columns and one passes
// through it, yet Author is joined once. With two joins, the first is wrapped in brackets, so the
// second join's line starts with the closing one.
TEST_F(BaseLibSQL, ForeignKeysJoinTheirTablesOnceInOrderOfUse)
{
    Select({Ref({BOOK_AUTHOR, AUTHOR_NAME}, nullptr), Ref({BOOK_AUTHOR, AUTHOR_PUBLISHER, 1}, nullptr),
            Ref({BOOK_AUTHOR, AUTHOR_HOME_CITY}, nullptr)});
    m_Builder->BuildSQL(false);
    EXPECT_EQ(Lines(m_Builder->SQL),
              (std::vector<std::string>{
                  "SELECT ", "tblAuthorAlias_4.Name AS P4_1", ",tblPublisherAlias_4_3.Name AS P4_3_1",
                  ",tblAuthorAlias_4.HomeCity AS P4_5", " FROM ", "(Book tblBookAlias",
                  "  LEFT OUTER JOIN Author tblAuthorAlias_4 ON tblBookAlias.AuthorID=tblAuthorAlias_4.ID",
                  ")  LEFT OUTER JOIN Publisher tblPublisherAlias_4_3 ON "
                  "tblAuthorAlias_4.PublisherID=tblPublisherAlias_4_3.ID"}));

    // Without join syntax the tables are merely listed, and the outer join moves into WHERE as the
    // *= operator.
    TSQLBuilder listed;
    listed.UseJoinSyntax = false;
    listed.TableSeparator = ",";
    listed.SetAppObjDesc(m_Books);
    TAppPropRefList list(true);
    list.Add(Ref({BOOK_AUTHOR, AUTHOR_NAME}, nullptr));
    listed.SetSelectPropRefs(&list);
    listed.BuildSQL(false);
    EXPECT_EQ(Lines(listed.SQL),
              (std::vector<std::string>{"SELECT ", "tblAuthorAlias_4.Name AS P4_1", " FROM ",
                                        "Book tblBookAlias", ",Author tblAuthorAlias_4", " WHERE ",
                                        "(tblBookAlias.AuthorID *= tblAuthorAlias_4.ID)"}));
}

// Generated names count on across both condition arrays, while a TWhereParam keeps its own name
// and IS NULL needs no parameter. The number compared with Published is passed as a plain double;
// the property it is compared with makes it a date.
TEST_F(BaseLibSQL, ConditionGroupsNameTheirValuesAndTypeDates)
{
    TConditionArray first(5, true, m_Books);
    first.AddConditions({m_Book->Published.Get(), WhereGreater(), 36526.0, WhereAnd(), m_Book->Title.Get(),
                         WhereLike(), "A%"});
    TConditionArray second(5, true, m_Books);
    // This parameter lives on the stack and is passed by address, so the array must not delete it,
    // unlike the literal made with new in the last test.
    TWhereParam named("kind", vcl::Variant(3));
    second.AddConditions(
        {m_Book->Pages.Get(), WhereLess(), &named, WhereOr(), m_Book->Pages.Get(), WhereIsNull()});
    m_Builder->SetSelectPropRefs(nullptr);
    Select({Ref({BOOK_ID}, nullptr)});
    m_Builder->SetConditionArray(first);
    m_Builder->AddConditionArray(second);
    m_Builder->BuildSQL(false);
    const std::vector<std::string> lines = Lines(m_Builder->SQL);
    // Seven lines are SELECT, one column, FROM, the table, WHERE and one line for each condition
    // array, which puts WHERE at index 4. The size check guards those indexes.
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[4], " WHERE ");
    EXPECT_EQ(lines[5], "(tblBookAlias.Published > :param0  AND tblBookAlias.Title LIKE :param1 )");
    // Each array gets its own brackets, so the OR in here cannot loosen the condition of the first
    // group.
    EXPECT_EQ(lines[6], " AND (tblBookAlias.Pages < :kind  OR tblBookAlias.Pages IS NULL )");
    ASSERT_EQ(m_Builder->Params.size(), 3u);
    const struct
    {
        const char* Name;
        TSQLParamType Type;
    } expected[] = {{"param0", TSQLParamType::Date},
                    {"param1", TSQLParamType::Unknown},
                    {"kind", TSQLParamType::Unknown}};
    for (size_t i = 0; i < m_Builder->Params.size(); ++i)
    {
        EXPECT_EQ(m_Builder->Params[i].Name, expected[i].Name);
        EXPECT_EQ(m_Builder->Params[i].DataType, expected[i].Type) << expected[i].Name;
    }
    EXPECT_EQ(m_Builder->Params[0].Value.VarType(), vcl::varDate);
}

// No fields are chosen, so the key and the sort columns are selected, not every Author column. The
// distinct, reversed case lists them in sort order, but Name remains P1 and ID remains P0, because
// an alias follows the property and not its place in the list.
TEST_F(BaseLibSQL, SortOrdersGiveDirectionsAndSelectedColumns)
{
    const TAppObjDesc* authors = GetAppObjDescByClass(&TAuthor::StaticClass);
    const struct
    {
        bool Reverse;
        bool Distinct;
        std::vector<std::string> Lines;
    } cases[] = {
        {false,
         false,
         {"SELECT ", "tblAuthorAlias.ID AS P0", ",tblAuthorAlias.Name AS P1", " FROM ",
          "Author tblAuthorAlias", " ORDER BY ", "tblAuthorAlias.Name DESC", ",tblAuthorAlias.ID DESC"}},
        {true,
         true,
         {"SELECT DISTINCT ", "tblAuthorAlias.Name AS P1", ",tblAuthorAlias.ID AS P0", " FROM ",
          "Author tblAuthorAlias", " ORDER BY ", "tblAuthorAlias.Name ASC", ",tblAuthorAlias.ID ASC"}},
    };
    for (const auto& c : cases)
    {
        TSQLBuilder builder;
        builder.SetAppObjDesc(authors);
        builder.SortOrder = authors->GetDefaultSortOrder();
        builder.Distinct = c.Distinct;
        builder.BuildSQL(c.Reverse);
        EXPECT_EQ(Lines(builder.SQL), c.Lines);
    }
}

// The author's foreign key is selected as a column of Book itself, so no join is needed.
TEST_F(BaseLibSQL, WithoutChoicesEveryStoredPropertyIsSelected)
{
    m_Builder->BuildSQL(false);
    EXPECT_EQ(Lines(m_Builder->SQL),
              (std::vector<std::string>{"SELECT ", "tblBookAlias.ID AS P0", ",tblBookAlias.Title AS P1",
                                        ",tblBookAlias.Pages AS P2", ",tblBookAlias.Note AS P3",
                                        ",tblBookAlias.AuthorID AS P4", ",tblBookAlias.Published AS P5",
                                        " FROM ", "Book tblBookAlias"}));
}

TEST_F(BaseLibSQL, MisuseFailsAssertions)
{
    // The unmatched bracket is accepted here and only reported once BuildSQL assembles the WHERE
    // part.
    m_Builder->AddConditions({WhereClose()});
    EXPECT_ASSERTION(m_Builder->BuildSQL(false),
                     "TSQLBuilder.BuildWhereCond: Close bracket without an open bracket");
    TSQLBuilder empty;
    EXPECT_ASSERTION(empty.BuildSQL(false), "TSQLBuilder.AddFieldByNum: AppObjDesc must be assigned");
    EXPECT_ASSERTION(empty.SetAppObjDesc(GetAppObjDescByClass(&TAddress::StaticClass)),
                     "TSQLBuilder.SetAppObjDesc: This AppObjDesc does not exist as a table.");
    EXPECT_ASSERTION(TConditionArray(5, false, nullptr), "The parameter [aOwnObjects] must be TRUE.");
    TConditionArray conditions(5, true, nullptr);
    EXPECT_ASSERTION(conditions.GetAppObjDesc(),
                     "TConditionArray.GetAppObjDesc: Geen AppObjDesc toegewezen.");
    // The cast gives the null pointer a type, so that the overload taking an object is called.
    EXPECT_ASSERTION(conditions.AddSym(static_cast<vcl::TObject*>(nullptr)),
                     "TConditionArray.AddSym: Object not assigned");
    TSQLBuilder stranger;
    EXPECT_ASSERTION(conditions.AddSym(&stranger), "TConditionArray.AddSym: Unknown object type");
    EXPECT_ASSERTION(SortorderFlagToSQLString(0),
                     "SortorderFlagToSQLString:  Parameter has an illegal value");

    // Shared symbols stay shared; literals are taken over; objects name their table.
    conditions.AddConditions({WhereOpen(), new TWhereLiteralProp("1=1"), m_Book.get()});
    // Three also proves that the two refused AddSym calls above added nothing.
    ASSERT_EQ(conditions.GetCount(), 3);
    // The array owns its objects, so it must hold an equal symbol of its own; deleting the one
    // WhereOpen hands out would break later users of it.
    EXPECT_NE(conditions.Get(0), WhereOpen());
    EXPECT_TRUE(conditions.Get(0)->IsEqual(WhereOpen()));
    EXPECT_EQ(static_cast<TWhereSym*>(conditions.Get(1))->GetText(), "1=1");
    EXPECT_EQ(static_cast<TWhereSym*>(conditions.Get(2))->GetText(), "Book");
    const auto copy = conditions.Clone();
    EXPECT_TRUE(copy->Get(2)->IsEqual(conditions.Get(2)));
}
