/*
 * Tests property paths, which are short rows of property numbers with an optional base class, and
 * the lists that hold them. The fixture registers descriptions for TBook and TShelf without any
 * properties, since paths are handled here as bare numbers; TNovel stays undescribed to show that
 * its base stands in for it. The later tests cover lists that refuse duplicates and lists that
 * keep an extra information object beside each path, for which TMarkInfo is a small example.
 */
#include "BaseLibTest.h"

#include "AppModel.h"
#include "PropRef.h"
#include "PropRefList.h"

namespace
{
// Each class points to its parent, and a lookup for an undescribed class follows these pointers
// upwards.
constexpr TAppObjClass MODULE_RootClass("TAppObj", nullptr);
constexpr TAppObjClass MODULE_BookClass("TBook", &MODULE_RootClass);
constexpr TAppObjClass MODULE_NovelClass("TNovel", &MODULE_BookClass);
constexpr TAppObjClass MODULE_ShelfClass("TShelf", &MODULE_RootClass);

TPropRef MakePropRef(std::initializer_list<int> a_Numbers, const TAppObjClass* a_Base = nullptr)
{
    TPropRef propRef;
    for (const int number : a_Numbers)
    {
        PropRefPush(propRef, number);
    }
    // The base is set after the numbers; without one the path counts as fitting any class in
    // comparisons.
    PropRefSetBaseObjType(propRef, a_Base);
    return propRef;
}

class BaseLibPropRef : public BaseLibTest
{
protected:
    void SetUp() override
    {
        BaseLibTest::SetUp();
        auto* model = new TAppModel("Library");
        // Constructing a description is enough to make it findable in the model, so the pointer is
        // not kept.
        new TAppObjDesc(&MODULE_BookClass, "boek", "boeken", model, "Boeken", gNeuter, AF_CREATE_TABLE);
        new TAppObjDesc(&MODULE_ShelfClass, "plank", "planken", model, "Planken", gFeminine, AF_CREATE_TABLE);
    }
};

TEST_F(BaseLibPropRef, PushPopAndDepthLimits)
{
    TPropRef propRef;
    EXPECT_FALSE(PropRefIsValid(propRef));
    EXPECT_ASSERTION(PropRefPop(propRef), "PropRefPop: PropRef is empty");
    EXPECT_ASSERTION(PropRefTop(propRef), "PropRefTop: PropRef is empty");
    for (int i = 1; i <= 9; ++i)
    {
        PropRefPush(propRef, i * 10);
    }
    EXPECT_EQ(PropRefDepth(propRef), 9);
    EXPECT_TRUE(PropRefIsValid(propRef));
    // Nine steps are the maximum. The refused tenth push leaves both the depth and the last number
    // untouched.
    EXPECT_THROW(PropRefPush(propRef, 1), vcl::ERangeError);
    EXPECT_EQ(PropRefDepth(propRef), 9);
    EXPECT_EQ(PropRefTop(propRef), 90);
    EXPECT_EQ(PropRefPop(propRef), 90);
    EXPECT_EQ(PropRefDepth(propRef), 8);
    // There is room for another step here, so it is the number 40000 itself that does not fit.
    EXPECT_THROW(PropRefPush(propRef, 40000), vcl::ERangeError);
    PropRefInit(-3, propRef);
    EXPECT_EQ(PropRefDepth(propRef), 1);
    EXPECT_EQ(PropRefTop(propRef), -3);
    // Pushing cannot produce this depth, so it is written directly. A damaged path asserts, unlike
    // the range error for a full one.
    propRef.Depth = 10;
    EXPECT_ASSERTION(PropRefPush(propRef, 1), "PropRefPush: PropRef to deep");
    EXPECT_ASSERTION(PropRefDepth(propRef), "PropRefDepth: depth is invalid");
}

TEST_F(BaseLibPropRef, NumberTextsConvertBothWays)
{
    const struct
    {
        const char* Text;
        int Depth;
        const char* Back;
    } cases[] = {{"3", 1, "3"},
                 {"1_2_3", 3, "1_2_3"},
                 {"-1_07", 2, "-1_7"},
                 {"1_2_3_4_5_6_7_8_9", 9, "1_2_3_4_5_6_7_8_9"}};
    for (const auto& c : cases)
    {
        // Starts from a path that already has a number and a base, to show that the conversion
        // replaces both.
        TPropRef propRef = MakePropRef({5}, &MODULE_BookClass);
        StringToPropRef(c.Text, propRef);
        EXPECT_EQ(propRef.Depth, c.Depth) << c.Text;
        EXPECT_EQ(propRef.BaseObjType, nullptr);
        EXPECT_EQ(PropRefToString(propRef), c.Back);
    }
    // Every part between underscores must be an integer that fits, so a doubled or trailing
    // underscore fails on an empty part.
    const struct
    {
        const char* Text;
        const char* Message;
    } failures[] = {
        {"", "StringToPropRef: Can not convert an empty string"},
        {"1__2", "'' is not a valid integer value"},
        {"1_x", "'x' is not a valid integer value"},
        {"2_", "'' is not a valid integer value"},
        {"99999999999", "'99999999999' is not a valid integer value"},
    };
    for (const auto& f : failures)
    {
        TPropRef propRef;
        EXPECT_MESSAGE(StringToPropRef(f.Text, propRef), vcl::EConvertError, f.Message);
    }
    TPropRef tooDeep;
    // Ten numbers are all valid integers, but they exceed the nine steps a path can hold.
    EXPECT_THROW(StringToPropRef("1_2_3_4_5_6_7_8_9_10", tooDeep), vcl::ERangeError);
    EXPECT_THROW(PropRefToNumberString(TPropRef{}), vcl::ERangeError);
}

TEST_F(BaseLibPropRef, EqualityAndTypeFitFollowTheBases)
{
    // A missing base matches every base. TNovel matches TBook because both lead to the same
    // description, while TShelf has its own.
    const struct
    {
        TPropRef Left;
        TPropRef Right;
        bool Equal;
    } cases[] = {
        {MakePropRef({1, 2}), MakePropRef({1, 2}), true},
        {MakePropRef({1, 2}, &MODULE_BookClass), MakePropRef({1, 2}), true},
        {MakePropRef({1, 2}, &MODULE_BookClass), MakePropRef({1, 2}, &MODULE_ShelfClass), false},
        {MakePropRef({1, 2}, &MODULE_BookClass), MakePropRef({1, 2}, &MODULE_NovelClass), true},
        {MakePropRef({1, 2}), MakePropRef({1, 3}), false},
        {MakePropRef({1}), MakePropRef({1, 2}), false},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(PropRefIsEqual(c.Left, c.Right), c.Equal);
        // Equality must not depend on the order of the operands.
        EXPECT_EQ(PropRefIsEqual(c.Right, c.Left), c.Equal);
    }
    const TPropRef ofBook = MakePropRef({1}, &MODULE_BookClass);
    EXPECT_TRUE(PropRefIsOfType(ofBook, &MODULE_NovelClass));
    EXPECT_FALSE(PropRefIsOfType(ofBook, &MODULE_ShelfClass));
    // Asking for no type fits only a path that has no base itself.
    EXPECT_FALSE(PropRefIsOfType(ofBook, nullptr));
    EXPECT_TRUE(PropRefIsOfType(MakePropRef({1}), nullptr));
    // An unmodelled class shares the description of its modelled ancestor.
    EXPECT_TRUE(PropRefIsOfType(MakePropRef({1}, &MODULE_NovelClass), &MODULE_BookClass));
    std::string name;
    PropRefBaseName(ofBook, name);
    EXPECT_EQ(name, "TBook");
    EXPECT_EQ(FindObjDescByClassName("TShelf")->GetTableName(), "Planken");
    // Class names are matched with their exact case, and an unknown name gives nullptr instead of
    // an error.
    EXPECT_EQ(FindObjDescByClassName("tshelf"), nullptr);
}

TEST_F(BaseLibPropRef, ListsRefuseDuplicatesWhenAsked)
{
    TAppPropRefList list(true);
    EXPECT_TRUE(list.Add(MakePropRef({1})));
    EXPECT_TRUE(list.Add(MakePropRef({2, 0}, &MODULE_BookClass)));
    // Counts as a duplicate although only the stored entry has a base, because the list uses the
    // same tolerant equality.
    EXPECT_FALSE(list.Add(MakePropRef({2, 0})));
    EXPECT_TRUE(list.Insert(0, MakePropRef({3})));
    EXPECT_FALSE(list.Insert(1, MakePropRef({3})));
    EXPECT_EQ(list.GetCount(), 3);
    // Inserting {3} at the front moved the other two up by one.
    EXPECT_EQ(list.IndexOf(MakePropRef({2, 0})), 2);
    EXPECT_TRUE(list.Contains(MakePropRef({1})));
    try
    {
        // IndexOf throws for a path that is not in the list, whereas Remove just returns false.
        list.IndexOf(MakePropRef({9}));
        ADD_FAILURE() << "no exception";
    }
    catch (const EHarlowe& harlowe)
    {
        EXPECT_EQ(harlowe.Message(), "TAppPropRefList.IndexOf: PropRef not found");
        EXPECT_EQ(harlowe.UserMessage(), "De index van het attribuut werd niet gevonden");
    }
    EXPECT_FALSE(list.Remove(MakePropRef({9})));
    EXPECT_TRUE(list.Remove(MakePropRef({3})));
    EXPECT_EQ(PropRefToString(list.GetPropRef(0)), "1");

    TAppPropRefList accepting(false);
    accepting.Add(MakePropRef({1}));
    accepting.Add(MakePropRef({1}));
    EXPECT_EQ(accepting.GetCount(), 2);
    // The receiving list keeps its own rule, so two equal entries arrive as one.
    list.Assign(&accepting);
    EXPECT_EQ(list.GetCount(), 1);
    EXPECT_FALSE(list.IsEqual(accepting));
    // Only one of the two equal entries is removed, which makes the lists equal.
    accepting.Remove(MakePropRef({1}));
    EXPECT_TRUE(list.IsEqual(accepting));
    EXPECT_ASSERTION(list.AddList(nullptr), " Parameter cannot be nil");
}

class TMarkInfo : public TAppInfoPropRef
{
public:
    bool IsEqual(const TAppInfoPropRef& a_Other) const override
    {
        // The cast is unchecked, so only lists whose factories make TMarkInfo objects may be
        // compared or assigned with each other.
        return m_Mark == static_cast<const TMarkInfo&>(a_Other).m_Mark;
    }
    void Assign(const TAppInfoPropRef& a_Other) override
    {
        m_Mark = static_cast<const TMarkInfo&>(a_Other).m_Mark;
    }

    int m_Mark = 0;
};

TAppInfoPropRefList::TInfoFactory MarkFactory()
{
    return [] { return std::make_unique<TMarkInfo>(); };
}

TMarkInfo& MarkOf(const TAppInfoPropRefList& a_List, int a_Index)
{
    // Valid only for lists built with MarkFactory, because the stored type is not checked.
    return *static_cast<TMarkInfo*>(a_List.GetInfo(a_Index));
}

TEST_F(BaseLibPropRef, InfoListsKeepOneInfoPerEntry)
{
    TAppInfoPropRefList list(true, MarkFactory());
    list.Add(MakePropRef({1}));
    list.Add(MakePropRef({2}));
    list.Insert(0, MakePropRef({3}));
    // A refused duplicate must not leave an information object behind, or the two counts would
    // drift apart.
    EXPECT_FALSE(list.Add(MakePropRef({2})));
    ASSERT_EQ(list.GetInfoCount(), 3);
    MarkOf(list, 0).m_Mark = 30;
    MarkOf(list, 2).m_Mark = 20;
    // The order is 3, 1, 2. Removing the middle entry takes its information along, so mark 20
    // moves from index 2 to index 1.
    EXPECT_TRUE(list.Remove(MakePropRef({1})));
    EXPECT_EQ(list.GetInfoCount(), 2);
    EXPECT_EQ(MarkOf(list, 1).m_Mark, 20);

    TAppInfoPropRefList copy(true, MarkFactory());
    copy.Assign(&list);
    EXPECT_EQ(copy.GetCount(), 2);
    EXPECT_EQ(MarkOf(copy, 0).m_Mark, 30);
    EXPECT_TRUE(copy.IsEqual(list));
    // The copy has information objects of its own: changing its mark leaves the source alone, and
    // the lists then differ although their paths are the same.
    MarkOf(copy, 1).m_Mark = 21;
    EXPECT_FALSE(copy.IsEqual(list));
    TAppPropRefList plain(true);
    plain.AddList(&list);
    // The plain list compares paths only and finds them equal. The other way round the information
    // counts too, and the plain list has none.
    EXPECT_TRUE(plain.IsEqual(list));
    EXPECT_FALSE(list.IsEqual(plain));
    copy.Assign(&plain);
    // A plain source has no marks to copy, so the entry ends with a new mark of 0 instead of the
    // earlier 21.
    EXPECT_EQ(MarkOf(copy, 1).m_Mark, 0);
    copy.Clear();
    EXPECT_EQ(copy.GetCount(), 0);
    EXPECT_EQ(copy.GetInfoCount(), 0);
}
} // namespace
