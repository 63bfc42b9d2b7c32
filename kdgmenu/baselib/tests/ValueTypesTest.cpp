/*
 * Exercises the typed properties, the object cache, the sort orders and the column definitions of
 * the object model. An article class with one property of each of six kinds is registered in a
 * model during SetUp, and tests then write values through it and compare the displayed text, the
 * SQL literal and the Dutch validation message. Books and novels from the shared model fixture
 * supply the date, string and foreign key cases. The format settings are global, so they are reset
 * before and after each test. The article class also has a static switch that makes one destructor
 * raise, and a test that sets it must see it consumed.
 */
#include "ModelFixture.h"

#include "AppObjCache.h"
#include "CorvantaMessages.h"
#include "PropBoolean.h"
#include "PropCurrency.h"
#include "PropFloat.h"
#include "PropIndexedLookup.h"
#include "PropLookupList.h"
#include "Utils.h"

#include "vcl/FormatSettings.h"

#include <cmath>

using namespace testmodel;

namespace
{
// Model class that carries only property slots; their names, limits, defaults and list entries
// come from DefineProps. Several limits and entries there are chosen to trigger a particular
// message or edge case in the tests below, so changing one changes expected texts.
class TArticle : public TAppObj
{
    APP_OBJ_CLASS(TArticle)
public:
    TPropSlot<TIntegerProp> ID{this};
    TPropSlot<TCurrencyProp> Price{this};
    TPropSlot<TFloatProp> Weight{this};
    TPropSlot<TBooleanProp> InStock{this};
    TPropSlot<TLookupProp> Color{this};
    TPropSlot<TIndexedLookupProp> Size{this};

    // The next article freed raises instead.
    static inline bool s_FailOnFree = false;
    // Destructors are noexcept by default, and an exception leaving one would then end the
    // program. The noexcept(false) lets the failure reach the code that freed the object.
    ~TArticle() noexcept(false) override
    {
        if (s_FailOnFree)
        {
            // Cleared before the throw, so exactly one object fails and the ones freed after it go
            // normally.
            s_FailOnFree = false;
            throw vcl::Exception("freeing failed");
        }
    }

    // Builds the class description and then describes each slot on a temporary prototype object.
    // The prototype has to live until the last Describe call, since object points into it; the
    // description is handed to the caller as a raw pointer.
    static TAppObjDesc* DefineProps(TAppModel* a_Model)
    {
        auto* description = new TAppObjDesc(&StaticClass, "artikel", "artikelen", a_Model, "Article", gNeuter,
                                            AF_CREATE_TABLE);
        const auto prototype = StaticClass.Create();
        auto* object = static_cast<TArticle*>(prototype.get());
        TIntegerProp::Describe(object, object->ID, "ID", "Nummer", "", PK_FLAGS, vcl::Variant(), MIN_INT,
                               MAX_INT);
        // The lower limit of -100 is what the currency test crosses with -200, and the "$"
        // notation differs on purpose from the "fl" of the global settings, which shows which of
        // the two a text was made with.
        TCurrencyProp::Describe(object, object->Price, "Price", "Prijs", "", 0, vcl::Variant(), -100.0,
                                1000.0, TCurrencyNotation{2, 0, 0, "$"}, false);
        TFloatProp::Describe(object, object->Weight, "Weight", "Gewicht", "", 0, vcl::Variant(1.5), 0.0,
                             1000.0, 2);
        TBooleanProp::Describe(object, object->InStock, "InStock", "Voorradig", "", 0, vcl::Variant(true),
                               "Ja", "Nee");
        // PF_EMPTYISNULL makes an empty text count as null, and PF_VOLATILE is what the sort order
        // test needs to be refused. The 5 comes back as the column size.
        TLookupProp::Describe(object, object->Color, "Color", "Kleur", "", PF_EMPTYISNULL | PF_VOLATILE,
                              vcl::Variant(), 5, std::vector<std::string>{"rood", "groen"});
        // The limits allow 0 to 3 while the list has entries only for 0 to 2. Position 3 is
        // therefore a valid value without a text, which the lookup test uses.
        TIndexedLookupProp::Describe(object, object->Size, "Size", "Maat", "", 0, vcl::Variant(), 0, 3,
                                     std::vector<std::string>{"&Klein", "&&Groot", "Midden"});
        return description;
    }
};

const TAppObjClass TArticle::StaticClass("TArticle", &TAppObj::StaticClass, &TArticle::CreateInstance);

vcl::Currency Amount(double a_Value)
{
    return vcl::Currency::FromDouble(a_Value);
}

// Runs a write and returns the message meant for the user if validation refuses it. Only
// EWexValidate is caught, so another exception type fails the test, and a write that is wrongly
// accepted shows up as "(accepted)" in the comparison.
std::string UserText(const std::function<void()>& a_Write)
{
    try
    {
        a_Write();
    }
    catch (const EWexValidate& failure)
    {
        return failure.UserMessage();
    }
    return "(accepted)";
}
} // namespace

class BaseLibValues : public BaseLibModel
{
protected:
    void SetUp() override
    {
        BaseLibModel::SetUp();
        vcl::ResetFormatSettings();
        auto* shop = new TAppModel("Shop");
        // The article class must be described in a model before Create can be asked for an
        // article, so this precedes the line below.
        shop->AddObjDescTypes({&TArticle::DefineProps});
        m_Article = Create<TArticle>();
    }
    void TearDown() override
    {
        // Released first, so that the article does not outlive anything the base fixture takes
        // down.
        m_Article.reset();
        vcl::ResetFormatSettings();
        BaseLibModel::TearDown();
    }

    std::unique_ptr<TArticle> m_Article;
};

TEST_F(BaseLibValues, RoundingGoesHalfAwayFromZero)
{
    const struct
    {
        int Decimals;
        double Value;
        double Expected;
    } cases[] = {{0, 2.5, 3.0}, {0, -2.5, -3.0}, {1, 0.05, 0.1}, {2, 1.004, 1.0}, {2, 2.345, 2.35}};
    // Halves move away from zero on both sides: 2.5 becomes 3 and -2.5 becomes -3. Values such as
    // 2.35 have no exact binary form, hence the tolerance.
    for (const auto& c : cases)
    {
        EXPECT_NEAR(RoundToDecimals(c.Decimals, c.Value), c.Expected, 1e-9) << c.Decimals << " " << c.Value;
    }
    // Currency is a fixed-point type with four decimals, so 1.005 is an exact half here and the
    // results can be compared without a tolerance.
    EXPECT_EQ(RoundCurrency(2, Amount(1.005)), Amount(1.01));
    EXPECT_EQ(RoundCurrency(2, Amount(-1.005)), Amount(-1.01));
    EXPECT_EQ(RoundCurrency(0, Amount(2.5)), Amount(3));
}

TEST_F(BaseLibValues, CurrencyTextsFollowTheNotationAndLeaveTheSettings)
{
    const struct
    {
        TCurrencyNotation Notation;
        double Amount;
        const char* Text;
    } cases[] = {
        {{2, 0, 0, "$"}, 1234.5, "$1.234,50"},   {{2, 0, 0, "$"}, -12.5, "($12,50)"},
        {{2, 3, 8, "EUR"}, -12.5, "-12,50 EUR"}, {{0, 2, 12, "fl"}, 2.5, "fl 3"},
        {{2, 1, 5, "kr"}, -0.004, "0,00kr"},
    };
    // A notation holds the number of decimals, the positive pattern, the negative pattern and the
    // symbol. Rounding comes before the choice of pattern: with two decimals -0.004 becomes zero
    // and is shown as "0,00kr" without a minus sign, and with no decimals 2.5 becomes "fl 3".
    for (const auto& c : cases)
    {
        std::string text;
        CurrencyToText(c.Notation, text, Amount(c.Amount));
        EXPECT_EQ(text, c.Text);
        // The global settings must still hold their own symbol and pattern after each conversion,
        // whatever notation was passed in.
        EXPECT_EQ(vcl::FormatSettings().CurrencyString, "fl");
        EXPECT_EQ(vcl::FormatSettings().NegCurrFormat, 12);
    }
    EXPECT_EQ(TextToCurrency("($12,50)", {2, 0, 0, "$"}), Amount(-12.5));
    // Reading also rounds to the decimals of the notation: 1.234,567 has three and comes back as
    // 1234.57.
    EXPECT_EQ(TextToCurrency("1.234,567", {2, 0, 1, ""}), Amount(1234.57));
    EXPECT_EQ(TextToCurrency("12,50-", {2, 0, 3, ""}), Amount(-12.5));
    // Every negative pattern reads its own text back.
    for (uint8_t pattern = 0; pattern < 16; ++pattern)
    {
        const TCurrencyNotation notation{2, 0, pattern, "kr"};
        std::string text;
        CurrencyToText(notation, text, Amount(-3.25));
        EXPECT_EQ(TextToCurrency(text, notation), Amount(-3.25)) << text;
    }
    // Parentheses mean a negative amount only under a pattern that uses them; with pattern 1 the
    // same text is refused.
    EXPECT_THROW(TextToCurrency("(12,50)", {2, 0, 1, ""}), vcl::EConvertError);
}

TEST_F(BaseLibValues, CurrencyPropertiesShowTheirNotation)
{
    TCurrencyProp* price = m_Article->Price.Get();
    price->SetValue(Amount(-5.255));
    EXPECT_EQ(price->GetAsString(), "($5,26)");
    std::string literal;
    price->DoAnsiSQLDataStr(0, literal);
    // The literal follows the global settings, with "fl" and negative pattern 12, and not the "$"
    // notation of the property. It is rounded to two decimals as well.
    EXPECT_EQ(literal, "'fl -5,26'");
    auto* description = const_cast<TCurrencyPropDesc*>(price->GetCurrencyDesc());
    // The handler adjusts the notation for a single conversion. Once it is removed the "$" is back
    // in the message below, so the stored notation was not altered. The cast is needed because the
    // property hands out its description as const.
    description->SetOnGetNotation([](const TCurrencyPropDesc&, const TCurrencyProp*,
                                     TCurrencyNotation& a_Notation) { a_Notation.CurrencySymbol = "Y"; });
    EXPECT_EQ(price->GetAsString(), "(Y5,26)");
    description->SetOnGetNotation(nullptr);
    EXPECT_EQ(UserText([&] { price->SetValue(Amount(-200)); }),
              "\"($200,00)\"is geen geldig bedrag.\r\nDe waarde van het veld 'prijs' moet groter of gelijk "
              "zijn aan "
              "($100,00).");
    // The refused write left the old value in place, and that value still has its third decimal
    // although it was shown as 5,26.
    EXPECT_EQ(price->GetValue(), Amount(-5.255));
    EXPECT_EQ(UserText([&] { price->SetAsString("veel"); }),
              "\"veel\" is geen geldig bedrag.\r\nHet veld 'Prijs' kan alleen bedragen bevatten.");
    price->SetAsString("7,5");
    EXPECT_EQ(price->GetValue(), Amount(7.5));
    EXPECT_FALSE(price->UsesSystemNotation());
}

TEST_F(BaseLibValues, FloatsShowFixedDecimalsAndCheckLimits)
{
    TFloatProp* weight = m_Article->Weight.Get();
    weight->SetValue(1.005);
    // The double nearest to 1.005 lies just below it, so two decimals give 1,00, where the
    // fixed-point currency above gives 1.01. The SQL literal keeps the full 1,005.
    EXPECT_EQ(weight->GetAsString(), "1,00");
    std::string literal;
    weight->DoAnsiSQLDataStr(0, literal);
    EXPECT_EQ(literal, "1,005");
    EXPECT_EQ(UserText([&] { weight->SetValue(1000.5); }),
              "\"1000,50\" is geen geldig getal.\r\nDe waarde van het veld 'gewicht' moet kleiner of gelijk "
              "zijn aan "
              "1000.");
    EXPECT_EQ(UserText([&] { weight->SetAsString("zwaar"); }),
              "\"zwaar\" is geen geldig getal.\r\nHet veld 'Gewicht' kan alleen een getal bevatten");
    // Neither the value above the limit nor the unreadable text replaced the earlier value.
    EXPECT_DOUBLE_EQ(weight->GetValue(), 1.005);
}

TEST_F(BaseLibValues, BooleansUseTheirOwnTexts)
{
    TBooleanProp* inStock = m_Article->InStock.Get();
    const struct
    {
        const char* Text;
        const char* Shown;
    } cases[] = {{"Ja", "Ja"}, {"Nee", "Nee"}, {"True", "Ja"}, {"false", "Nee"}};
    // "True" and "false" are accepted beside the property's own texts, but the value is always
    // shown as "Ja" or "Nee".
    for (const auto& c : cases)
    {
        inStock->SetAsString(c.Text);
        EXPECT_EQ(inStock->GetAsString(), c.Shown) << c.Text;
    }
    EXPECT_EQ(UserText([&] { inStock->SetAsString("Misschien"); }),
              "\"Misschien\" is geen geldige logische waarde.\r\nHet veld 'Voorradig' kan alleen een "
              "logische waarde "
              "bevatten");
    std::string literal;
    inStock->DoAnsiSQLDataStr(0, literal);
    // The last accepted row was "false", so a literal of 0 also shows that the refused "Misschien"
    // changed nothing.
    EXPECT_EQ(literal, "0");
}

TEST_F(BaseLibValues, LookupsTakeAnyTextAndIndexedLookupsShowTheirEntry)
{
    TLookupProp* color = m_Article->Color.Get();
    EXPECT_TRUE(color->SetValue(""));
    EXPECT_TRUE(color->IsNull());
    // The list entries are suggestions and not a restriction: this text is neither "rood" nor
    // "groen", and it is longer than the described size of 5, yet it is stored whole.
    EXPECT_TRUE(color->SetValue("paarsblauw"));
    EXPECT_EQ(color->GetValue(), "paarsblauw");

    TIndexedLookupProp* size = m_Article->Size.Get();
    const struct
    {
        int32_t Position;
        const char* Text;
    } cases[] = {{0, "Klein"}, {1, "&Groot"}, {2, "Midden"}};
    // The entries are shown without their accelerator marks, so "&Klein" reads "Klein" and
    // "&&Groot" keeps one literal ampersand.
    for (const auto& c : cases)
    {
        size->SetValue(c.Position);
        EXPECT_EQ(size->GetAsString(), c.Text);
    }
    // Within the limits but past the last entry: storing works, asking for the text raises, and
    // the SQL literal still works because it writes the number. Position 4 is refused on writing.
    size->SetValue(3);
    EXPECT_THROW(size->GetAsString(), vcl::EListError);
    std::string literal;
    size->DoAnsiSQLDataStr(0, literal);
    EXPECT_EQ(literal, "3");
    EXPECT_EQ(
        UserText([&] { size->SetValue(4); }),
        "\"4\" is geen geldig getal.\r\nDe waarde van het veld 'maat' moet kleiner of gelijk zijn aan 3.");
}

TEST_F(BaseLibValues, DatesDefaultToTodayAndCheckTheirLimits)
{
    auto book = Create<TBook>();
    TDateProp* published = book->Published.Get();
    published->SetDefault();
    EXPECT_EQ(published->GetValue(), vcl::Date());
    const vcl::TDateTime date = vcl::EncodeDate(1999, 12, 31);
    EXPECT_TRUE(published->SetValue(date));
    // SetValue reports whether the value changed, so writing the same date again returns false.
    EXPECT_FALSE(published->SetValue(date));
    EXPECT_EQ(published->GetAsString(), "31-12-1999");
    std::string literal;
    published->DoAnsiSQLDataStr(0, literal);
    EXPECT_EQ(literal, "'vrijdag 31 december 1999'");
    // Day comes before month, so this is 1 February.
    published->SetAsString("1-2-2003");
    EXPECT_EQ(published->GetValue(), vcl::EncodeDate(2003, 2, 1));
    // An impossible day raises; it does not roll over into March.
    EXPECT_THROW(published->SetAsString("31-2-2003"), vcl::EConvertError);
    EXPECT_EQ(UserText([&] { published->SetValue(vcl::EncodeDate(1700, 1, 1)); }),
              "\"1-1-1700\" is geen geldige datum.\r\nDe waarde van het veld 'verschenen' moet groter of "
              "gelijk zijn "
              "aan 1-1-1800.");
    // A variant holding text that is no date ends in a validation message, whereas the impossible
    // date given to SetAsString above raised EConvertError.
    EXPECT_EQ(UserText([&] { published->SetAsVariant(vcl::Variant("gisteren")); }),
              "\"gisteren\" is geen geldige datum.\r\nHet veld 'verschenen' kan alleen datums bevatten.");
    // All three refused writes left the last accepted date standing.
    EXPECT_EQ(published->GetValue(), vcl::EncodeDate(2003, 2, 1));
}

TEST_F(BaseLibValues, CacheKeepsCopiesByKeyWithinItsBound)
{
    const auto cache = std::make_unique<TAppObjCache>(2);
    auto book = Create<TBook>();
    book->Title->SetValue("Tien");
    book->ID->SetValue(10);
    cache->Add(book.get());
    // The same book object is changed and added again, which works only because the cache stores a
    // copy. The third Add has the same key as the second and replaces that entry, so the count
    // stays at 2.
    book->ID->SetValue(9);
    book->Title->SetValue("Negen");
    cache->Add(book.get());
    book->Title->SetValue("Negen bis");
    cache->Add(book.get());
    EXPECT_EQ(cache->GetCount(), 2);
    // The key is the class name followed by the ID, so entries are ordered as text and not by
    // number.
    EXPECT_EQ(cache->GetKey(book.get()), "TBook9");

    auto probe = Create<TBook>();
    probe->ID->SetValue(9);
    EXPECT_TRUE(cache->Fetch(probe.get()));
    EXPECT_EQ(probe->Title->GetValue(), "Negen bis");

    // Full: the alphabetically first key (TBook10) goes, though TBook9 came later.
    auto other = Create<TBook>();
    other->ID->SetValue(11);
    cache->Add(other.get());
    probe->ID->SetValue(10);
    EXPECT_FALSE(cache->Fetch(probe.get()));
    // A miss leaves the ID of the requesting object as it was.
    EXPECT_EQ(probe->ID->GetValue(), 10);
    EXPECT_EQ(cache->GetHits(), 1);
    EXPECT_EQ(cache->GetMisses(), 1);
    EXPECT_EQ(cache->GetPeakCount(), 2);
    // Each Add is counted, including the one that replaced an entry: IDs 10, 9, 9 again and 11
    // make four. The peak stays at 2 because neither the replacement nor the eviction went over
    // the bound.
    EXPECT_EQ(cache->GetAddedCount(), 4);

    auto novel = Create<TNovel>();
    novel->ID->SetValue(1);
    // The bound is raised first, so that the novel joins the two books instead of pushing one out.
    cache->SetMaxCount(5);
    cache->Add(novel.get());
    EXPECT_EQ(cache->GetCount(), 3);
    // Removing TBook takes the novel along too, as the count falls from 3 to 0.
    cache->RemoveClass(&TBook::StaticClass);
    EXPECT_EQ(cache->GetCount(), 0);

    auto unkeyed = Create<TBook>();
    // Without an ID there is no key to store the book under, so adding it is an assertion failure.
    // Deleting index 0 from the now empty cache is one as well.
    EXPECT_ASSERTION(cache->Add(unkeyed.get()), "Assertion failure");
    EXPECT_ASSERTION(cache->Delete(0), "Assertion failure");

    std::string message;
    GetMessage_FieldMustHaveValue(book->Title.Get(), message);
    EXPECT_EQ(message, "Het veld 'Titel' is leeg.\r\nGeef het veld 'Titel' een waarde.");
    EXPECT_ASSERTION(GetMessage_FieldMustHaveValue(nullptr, message),
                     "GetMessage_FieldMustHaveValue:  Parameter cannot be nil");
}

TEST_F(BaseLibValues, CacheDropsAnEntryWhoseCopyRaisesWhenFreedAndPassesTheFailureOn)
{
    TAppObjCache cache(2);
    m_Article->ID->SetValue(1);
    cache.Add(m_Article.get());
    m_Article->ID->SetValue(2);
    cache.Add(m_Article.get());

    const struct
    {
        const char* Step;
        std::function<void()> Run;
        int CountAfter;
    } steps[] = {
        {"remove", [&] { cache.Remove(m_Article.get()); }, 1},
        {"replace",
         [&]
         {
             m_Article->ID->SetValue(1);
             cache.Add(m_Article.get());
         },
         0},
    };
    for (const auto& step : steps)
    {
        // Set just before the step, so that the next article freed is the copy held by the cache
        // and not one from the setup.
        TArticle::s_FailOnFree = true;
        EXPECT_THROW(step.Run(), vcl::Exception) << step.Step;
        EXPECT_EQ(cache.GetCount(), step.CountAfter) << step.Step;
    }
    // A flag still set here would make freeing m_Article in TearDown raise.
    EXPECT_FALSE(TArticle::s_FailOnFree);
}

TEST_F(BaseLibValues, OrderByListsRefuseVolatilePropertiesUnlessUnindexed)
{
    const TAppObjDesc* articles = m_Article->GetObjDesc();
    TAppSortOrder indexed(articles, 0, "Kleur");
    TAppPropRefList colors(true);
    // The list skips the null and the repeated property, which leaves a single reference.
    colors.AddProps({m_Article->Color.Get(), nullptr, m_Article->Color.Get()});
    ASSERT_EQ(colors.GetCount(), 1);
    EXPECT_ASSERTION(indexed.GetSortPropRefs().Add(colors.GetPropRef(0)),
                     "Sortorder-orderby fields of \"Kleur\" may not contain volatile props  \r\nunless this "
                     "sortorder has the flag SO_NO_INDEX.");
    TAppSortOrder unindexed(articles, SO_NO_INDEX | SO_DESCENDING, "Kleur");
    EXPECT_TRUE(unindexed.GetSortPropRefs().Add(colors.GetPropRef(0)));
    // Inverting a property within a descending order makes that property ascending, while the
    // order itself remains descending.
    unindexed.GetSortPropRefs().SetInverted(colors.GetPropRef(0), true);
    EXPECT_TRUE(unindexed.GetSortPropRefs().IsAscending(colors.GetPropRef(0)));
    EXPECT_FALSE(unindexed.HasFlag(SO_ASCENDING));
}

TEST_F(BaseLibValues, EachTypeNamesItsColumnAndVariantKind)
{
    // Records the kind and size that a description passes on. Kind starts at -1, so a description
    // that defines no field is noticed.
    class TDefiner : public TDbFieldDefiner
    {
    public:
        void DefineField(int a_Kind, int a_Size, int, int) override
        {
            Kind = a_Kind;
            Size = a_Size;
        }
        int Kind = -1;
        int Size = 0;
    };
    auto book = Create<TBook>();
    const struct
    {
        const TAppProp* Prop;
        int Kind;
        int Size;
        vcl::TVarType VarType;
        const char* PropClass;
    } cases[] = {
        {m_Article->ID.Get(), DBF_INTEGER, -1, vcl::varInteger, "TIntegerProp"},
        {m_Article->Price.Get(), DBF_CURRENCY, -1, vcl::varCurrency, "TCurrencyProp"},
        {m_Article->Weight.Get(), DBF_FLOAT, -1, vcl::varDouble, "TFloatProp"},
        {m_Article->InStock.Get(), DBF_BOOLEAN, -1, vcl::varBoolean, "TBooleanProp"},
        {m_Article->Color.Get(), DBF_STRING, 5, vcl::varString, "TLookupProp"},
        {m_Article->Size.Get(), DBF_INTEGER, -1, vcl::varInteger, "TIndexedLookupProp"},
        {book->Title.Get(), DBF_STRING, 10, vcl::varString, "TStringProp"},
        {book->Author.Get(), DBF_INTEGER, -1, vcl::varInteger, "TFKIntegerProp"},
        {book->Published.Get(), DBF_DATE, -1, vcl::varDate, "TDateProp"},
    };
    // Only the text columns carry a size; the others pass -1. An indexed lookup is stored as its
    // integer position, whereas a plain lookup is stored as text.
    for (const auto& c : cases)
    {
        // Made anew for each row, so that a result from the previous row cannot hide a missing
        // call.
        TDefiner definer;
        c.Prop->GetPropDesc()->DefineDbField(definer, 0);
        EXPECT_EQ(definer.Kind, c.Kind) << c.Prop->GetName();
        EXPECT_EQ(definer.Size, c.Size) << c.Prop->GetName();
        int size = 0;
        EXPECT_EQ(c.Prop->GetPropDesc()->GetVarType(size), c.VarType) << c.Prop->GetName();
        EXPECT_EQ(c.Prop->GetPropDesc()->GetPropClass().ClassName(), c.PropClass);
    }
}
