/*
 * Checks the notification hooks of object bases, the stack and tables that describe class paths,
 * and the registry of models and object descriptions. TLoggedBase writes each hook and handler
 * call to a shared log, so comparing the log checks which calls ran and in what order. A change
 * goes straight to the handlers while enabled; while disabled it is kept as pending and runs
 * through the hooks when released. Models and descriptions register themselves on construction,
 * and the library's finalization takes them down between tests.
 */
#include "BaseLibTest.h"

#include "App.h"
#include "AppDb.h"
#include "AppModel.h"
#include "AppObjBase.h"
#include "AppObjTypeStack.h"
#include "AppPropTable.h"
#include "FatalError.h"

namespace
{
// An object base that logs its hooks and its handlers' calls.
class TLoggedBase : public TAppObjBase
{
public:
    // Keeps a reference to the log, so the log has to outlive the object.
    TLoggedBase(std::string a_Name, TAppObjBase* a_Owner, std::vector<std::string>& a_Log)
        : TAppObjBase(a_Owner), m_Name(std::move(a_Name)), m_Log(a_Log)
    {
    }

    std::string GetName() const override { return m_Name; }
    void OnChanged(vcl::TObject*)
    {
        m_Log.push_back(m_Name + " changed");
        if (m_ChangeAgain)
        {
            // Calls Changed from inside its own handler; without a guard in the base this would
            // recurse without end.
            Changed();
        }
    }
    void Listen() { AddOnChangedHandler(Handler()); }
    // Builds a new event on each call. Removing works all the same, because handlers are matched
    // by their target and method, not by the event object.
    vcl::TNotifyEvent Handler() { return vcl::TNotifyEvent::Of<&TLoggedBase::OnChanged>(this); }

    // Not owned; a part whose held-back change DoChanged releases.
    TLoggedBase* m_Part = nullptr;
    bool m_ChangeAgain = false;
    bool m_Veto = false;

protected:
    // Runs when a held-back change is released, not on a direct Changed.
    TAppObjBase* DoChanged() override
    {
        m_Log.push_back(m_Name + " DoChanged");
        if (m_Part != nullptr)
        {
            // Releasing the part here puts its handlers ahead of the object's own, because those
            // run after this hook returns.
            m_Part->ReleasePendingChanged();
        }
        return this;
    }
    TAppObjBase* DoChanging() override
    {
        m_Log.push_back(m_Name + " DoChanging");
        return this;
    }
    // Logs before it may raise, so a vetoed call is visible in the log too.
    void Validate() override
    {
        m_Log.push_back(m_Name + " Validate");
        if (m_Veto)
        {
            throw EHarlowe(ClassName(), "Validate", "refused", "");
        }
    }

private:
    std::string m_Name;
    std::vector<std::string>& m_Log;
};

class BaseLibObjectBase : public BaseLibTest
{
public:
    ~BaseLibObjectBase() noexcept override = default;

protected:
    // Declared before the two objects, which refer to it. m_Object in turn precedes m_Property,
    // whose owner it is. Destruction runs the other way round.
    std::vector<std::string> m_Log;
    TLoggedBase m_Object{"O", nullptr, m_Log};
    TLoggedBase m_Property{"P", &m_Object, m_Log};

    void SetUp() override
    {
        BaseLibTest::SetUp();
        m_Object.m_Part = &m_Property;
        m_Object.Listen();
        m_Property.Listen();
    }
};

TEST_F(BaseLibObjectBase, ChangedReachesTheOwnerFirst)
{
    m_Property.Changed();
    // No DoChanged appears, since nothing was held back.
    EXPECT_EQ(m_Log, (std::vector<std::string>{"O changed", "P changed"}));
}

TEST_F(BaseLibObjectBase, DisabledOwnerHoldsChangesBackAndReleasesThemOnce)
{
    // Disabling the owner also holds back the property, so two changes of the property leave both
    // pending and the log empty.
    m_Object.DisableChanged();
    m_Property.Changed();
    m_Property.Changed();
    EXPECT_TRUE(m_Log.empty());
    EXPECT_TRUE(m_Object.IsChangedPending());
    EXPECT_TRUE(m_Property.IsChangedPending());
    EXPECT_FALSE(m_Property.IsChangedEnabled());
    m_Object.EnableChanged();
    // Two changes give one release. The owner's hook runs first and releases the property, whose
    // hook and handler follow; the owner's handler comes last.
    EXPECT_EQ(m_Log, (std::vector<std::string>{"O DoChanged", "P DoChanged", "P changed", "O changed"}));
    EXPECT_FALSE(m_Object.IsChangedPending());
    EXPECT_FALSE(m_Property.IsChangedPending());
}

TEST_F(BaseLibObjectBase, NestedDisableNeedsAsManyEnables)
{
    m_Object.DisableChanged();
    m_Object.DisableChanged();
    m_Object.Changed();
    // Two disables and one enable leave the count at 1, so the change stays pending until the
    // second enable.
    m_Object.EnableChanged();
    EXPECT_TRUE(m_Log.empty());
    EXPECT_FALSE(m_Object.IsChangedEnabled());
    m_Object.EnableChanged();
    EXPECT_EQ(m_Log, (std::vector<std::string>{"O DoChanged", "O changed"}));
    // The count is back at 0, so a further enable is an error, not a no-op.
    EXPECT_ASSERTION(m_Object.EnableChanged(), "TEnabledNotifyEventList.Enable: Unbalanced en/disable");
    EXPECT_ASSERTION(m_Property.EnableChanging(), "Assertion failure");
}

TEST_F(BaseLibObjectBase, ChangedHandlerThatChangesAgainDoesNotReenter)
{
    m_Object.m_ChangeAgain = true;
    m_Object.Changed();
    // One entry: the call made inside the handler does not run the handler again.
    EXPECT_EQ(m_Log, (std::vector<std::string>{"O changed"}));
}

TEST_F(BaseLibObjectBase, ChangingValidatesAndMayVeto)
{
    m_Property.Changing();
    // An announcement that is not held back goes straight to Validate, without DoChanging and
    // without an entry from the owner.
    EXPECT_EQ(m_Log, (std::vector<std::string>{"P Validate"}));
    m_Property.m_Veto = true;
    EXPECT_MESSAGE(m_Property.Changing(), EHarlowe, "TLoggedBase.Validate: refused");
    // The veto left nothing inside: the next announcement runs again.
    m_Property.m_Veto = false;
    m_Log.clear();
    m_Property.Changing();
    EXPECT_EQ(m_Log, (std::vector<std::string>{"P Validate"}));
}

TEST_F(BaseLibObjectBase, DisabledChangingMarksTheOwnerAndReleasesAtTheTop)
{
    // The property's announcement waits and leaves a mark on the owner that a child has one
    // pending.
    m_Object.DisableChanging();
    m_Property.Changing();
    EXPECT_TRUE(m_Log.empty());
    EXPECT_TRUE(m_Property.IsChangingPending());
    EXPECT_TRUE(m_Object.HasChildChanging());
    m_Object.EnableChanging();
    EXPECT_EQ(m_Log, (std::vector<std::string>{"O DoChanging"}));
    // Enabling the owner runs its own hook but not the property's, since DoChanging here releases
    // no part. The mark stays and the property has to be released by itself.
    EXPECT_TRUE(m_Object.HasChildChanging());
    m_Log.clear();
    m_Property.ReleasePendingChanging();
    EXPECT_EQ(m_Log, (std::vector<std::string>{"P DoChanging", "P Validate"}));
    EXPECT_FALSE(m_Property.IsChangingPending());
}

TEST_F(BaseLibObjectBase, RemovingHandlersAndInterfaces)
{
    m_Object.RemoveOnChangedHandler(m_Object.Handler());
    m_Object.Changed();
    EXPECT_TRUE(m_Log.empty());
    std::vector<std::string> log;
    // Neither object listens, so both removals fail. The message gives owner and name,
    // "Boek.Titel", or the bare name when there is no owner.
    TLoggedBase owner("Boek", nullptr, log);
    TLoggedBase lonely("Titel", &owner, log);
    EXPECT_ASSERTION(lonely.RemoveOnChangedHandler(lonely.Handler()),
                     "Kon OnChangedHandler voor Boek.Titel niet verwijderen");
    EXPECT_ASSERTION(owner.RemoveOnChangedHandler(owner.Handler()),
                     "Kon OnChangedHandler voor Boek niet verwijderen");

    void* found = nullptr;
    EXPECT_EQ(m_Object.QueryInterface(vcl::IID_IInterface, &found), vcl::S_OK);
    EXPECT_EQ(found, static_cast<vcl::IInterface*>(&m_Object));
    EXPECT_EQ(m_Object.QueryInterface(vcl::TGUID{1, 2, 3, {}}, &found), vcl::E_NOINTERFACE);
    // An unknown interface also clears the pointer, which still held the earlier result.
    EXPECT_EQ(found, nullptr);
    // Both calls answer 1, so no count decides about the object's life; it is a member of the
    // fixture.
    EXPECT_EQ(m_Object._AddRef(), 1);
    EXPECT_EQ(m_Object._Release(), 1);
    TAppObjBase self(nullptr);
    // An object set as its own owner counts as having none.
    self.SetOwner(&self);
    EXPECT_FALSE(self.HasOwner());
    EXPECT_EQ(self.GetName(), "TAppObjBase");
}

// TNovel derives from TBook, and TBook and TShelf from TAppObj. Classes are told apart by the
// address of these constants.
constexpr TAppObjClass MODULE_AppObjClass("TAppObj", nullptr);
constexpr TAppObjClass MODULE_BookClass("TBook", &MODULE_AppObjClass);
constexpr TAppObjClass MODULE_NovelClass("TNovel", &MODULE_BookClass);
constexpr TAppObjClass MODULE_ShelfClass("TShelf", &MODULE_AppObjClass);

using BaseLibTypeStack = BaseLibTest;

TEST_F(BaseLibTypeStack, HoldsFourteenEntries)
{
    TAppObjTypeStack stack;
    for (int16_t i = 0; i < TAppObjTypeStack::MAX_DEPTH; ++i)
    {
        // Even entries are books and odd ones shelves, seven of each. Entry i gets offset i * 8
        // and join number i + 100, so entry 13 has offset 104.
        stack.Push(i % 2 == 0 ? &MODULE_BookClass : &MODULE_ShelfClass, static_cast<int16_t>(i * 8),
                   static_cast<int16_t>(i + 100));
    }
    EXPECT_ASSERTION(stack.Push(&MODULE_BookClass, 0, 0), "TAppObjTypeStack.Push: Overflow");
    EXPECT_EQ(stack.CountOf(&MODULE_BookClass), 7);
    // The stack holds TBook, the base of TNovel, but that does not count as a match.
    EXPECT_FALSE(stack.Contains(&MODULE_NovelClass));
    EXPECT_EQ(stack.GetOffset(13), 104);
    EXPECT_EQ(stack.GetJoinPropNr(0), 100);
    EXPECT_ASSERTION(stack.GetOffset(14), "TAppObjTypeStack.GetOffset: Out of range");
    EXPECT_ASSERTION(stack.GetJoinPropNr(-1), "TAppObjTypeStack.GetJoinPropNr: Out of range");
    // Entry 13, the last one pushed, is odd and so a shelf.
    EXPECT_EQ(stack.Pop(), &MODULE_ShelfClass);
    EXPECT_EQ(stack.Count(), 13);
    while (stack.Count() > 0)
    {
        stack.Pop();
    }
    EXPECT_ASSERTION(stack.Pop(), "TAppObjTypeStack.Pop: Underflow");
}

TEST_F(BaseLibTypeStack, SqlTypeNamesOfTheColumnTypes)
{
    const TGenericAppDatabase database;
    // The size counts just for fixed text, CHAR(40); the boolean has size 12 and is still INTEGER.
    const struct
    {
        int Type;
        int Size;
        const char* Name;
    } cases[] = {
        {ctInteger, 0, "INTEGER"}, {ctBoolean, 12, "INTEGER"}, {ctFixedText, 40, "CHAR(40)"},
        {ctLongText, 0, "TEXT"},   {ctDate, 0, "DATETIME"},    {ctCurrency, 0, "CURRENCY"},
        {ctFloat, 0, "FLOAT"},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(database.SQLDataTypeSting(c.Type, c.Size), c.Name);
    }
    EXPECT_MESSAGE(database.SQLDataTypeSting(7, 0), EFatalError,
                   "Fatal error: TGenericAppDatabase.SQLDataTypeSting: type 7 not supported (yet)");
}

class BaseLibApp : public BaseLibTest
{
protected:
    // A model with a book (table "Boeken") and a shelf description.
    static TAppModel* MakeModel(const std::string& a_Name, const std::string& a_BookTable)
    {
        // Plain new without an owner: the model enters itself in the application and each
        // description enters itself in the model, which then hold them.
        auto* model = new TAppModel(a_Name);
        new TAppObjDesc(&MODULE_BookClass, "boek", "boeken", model, a_BookTable, gNeuter, AF_CREATE_TABLE);
        new TAppObjDesc(&MODULE_ShelfClass, "plank", "planken", model, "", gFeminine, 0);
        return model;
    }
};

TEST_F(BaseLibApp, ModelsRegisterByNameAndLeaveWhenFreed)
{
    TAppModel* library = MakeModel("Library", "Boeken");
    TAppModel* archive = MakeModel("archive", "Oud");
    TApp* app = GetApp();
    EXPECT_EQ(app->GetModelCount(), 2);
    // Models stand in name order without regard to case, so "archive" comes before "Library"
    // although it was added later.
    EXPECT_EQ(app->GetModelByNum(0), archive);
    EXPECT_EQ(app->GetModelByNum(1), library);
    EXPECT_ASSERTION(app->GetModelByNum(2), "TApp.GetModelByNum: Invalid index");
    EXPECT_TRUE(app->SingleUser());
    EXPECT_ASSERTION(CreateApp(), "Assertion failure");

    try
    {
        // Differs from "Library" in case alone and is refused. The constructor raises, so the new
        // expression gives its memory back and the count stays 2.
        new TAppModel("LIBRARY");
        ADD_FAILURE() << "no exception";
    }
    catch (const vcl::Exception& exception)
    {
        EXPECT_TRUE(std::string(exception.what()).ends_with(" <TApp.AddModel: cannot add LIBRARY>"))
            << exception.what();
    }
    EXPECT_EQ(app->GetModelCount(), 2);

    // Freeing a model takes it out of the application.
    delete archive;
    EXPECT_EQ(app->GetModelCount(), 1);
    EXPECT_EQ(app->GetModelByNum(0), library);
}

TEST_F(BaseLibApp, RemovingAnUnknownModelRaises)
{
    TAppModel* model = MakeModel("Library", "Boeken");
    // Takes the model out without freeing it, so the pointer stays usable and a second removal
    // raises.
    GetApp()->RemoveModel(model);
    try
    {
        GetApp()->RemoveModel(model);
        ADD_FAILURE() << "no exception";
    }
    catch (const EHarlowe& harlowe)
    {
        EXPECT_EQ(harlowe.Message(), "TApp.RemoveModel: Not found");
        EXPECT_EQ(harlowe.UserMessage(), "Model 'Library' niet gevonden");
    }
    // The model goes back in first, because freeing a model removes it from the application and
    // removing an unknown one raises.
    GetApp()->AddModel(model);
    delete model;
}

TEST_F(BaseLibApp, DescriptionsAreFoundByClassAndByTableName)
{
    TAppModel* library = MakeModel("Library", "Boeken");
    TApp* app = GetApp();
    TAppObjDesc* book = app->GetObjDescByType(&MODULE_BookClass);
    ASSERT_NE(book, nullptr);
    EXPECT_EQ(book->GetCaption(), "boek");
    EXPECT_TRUE(book->IsTable());
    // TNovel has no description of its own and gets that of its nearest described base. The root
    // class has none above it and gives null.
    EXPECT_EQ(app->GetObjDescByType(&MODULE_NovelClass), book);
    EXPECT_EQ(app->GetObjDescByType(&MODULE_AppObjClass), nullptr);
    EXPECT_EQ(app->GetObjDescByTableName("bOEKEN"), book);
    // "planken" is a caption of the shelf, not a table; the shelf has no table name and cannot be
    // found by one.
    EXPECT_EQ(app->GetObjDescByTableName("planken"), nullptr);
    EXPECT_EQ(library->GetObjDescCount(), 2);
    EXPECT_EQ(library->GetObjDescByIndex(1)->GetObjClassName(), "TShelf");
}

TEST_F(BaseLibApp, DescriptionFlagsAndDuplicatesAreRefused)
{
    TAppModel* model = MakeModel("Library", "Boeken");
    // Refused are a create flag without a table name, both create flags together, and a class that
    // already has a description.
    const struct
    {
        const TAppObjClass* Class;
        const char* Table;
        uint8_t Flags;
        const char* Text;
    } cases[] = {
        {&MODULE_NovelClass, "", AF_CREATE_TABLE, "[aTablename] must be specified or [aFlags] empty"},
        {&MODULE_NovelClass, "Romans", AF_CREATE_TABLE | AF_CREATE_VIEW,
         "[aFlags] must contain AF_CREATE_TABLE or AF_CREATE_VIEW or empty"},
        {&MODULE_BookClass, "Boeken2", AF_CREATE_VIEW,
         "TAppModel.AddObjDesc: TAppObjDesc already exists in another model."},
    };
    for (const auto& c : cases)
    {
        try
        {
            new TAppObjDesc(c.Class, "x", "xs", model, c.Table, gMasculine, c.Flags);
            ADD_FAILURE() << c.Text;
        }
        catch (const vcl::EAssertionFailed& assertion)
        {
            const std::string message = assertion.what();
            const std::string context = " <TAppObjDesc.Create: Error creating appObjDesc>";
            // An ASSERT, because the subtraction below would wrap around if the message were
            // shorter than the context. That context comes off first, as AssertionText looks for
            // its tail at the very end.
            ASSERT_TRUE(message.ends_with(context)) << message;
            EXPECT_EQ(AssertionText(message.substr(0, message.size() - context.size())), c.Text);
        }
    }
    // The failed constructions left no half-made descriptions in the model.
    EXPECT_EQ(model->GetObjDescCount(), 2);
}

TEST_F(BaseLibApp, FinalizationFreesTheApplicationWithItsModels)
{
    MakeModel("Library", "Boeken");
    MakeModel("Archive", "Oud");
    TApp* app = GetApp();
    TFinalizationList::Finalize();
    // GetApp makes a new, empty application after finalization. The pointer taken before it
    // dangles and must not be followed.
    EXPECT_NE(GetApp(), nullptr);
    EXPECT_EQ(GetApp()->GetModelCount(), 0);
    static_cast<void>(app);
}
TEST_F(BaseLibTypeStack, PropertyTablesKeepLocationsAndUniqueNumbers)
{
    TAppPropLocArray table;
    TAppPropLoc native;
    native.Depth = 1;
    native.FieldSlots[0] = 3;
    native.PropNrs[0] = -1;
    // Starts as a copy, then gets a second level; each level has a slot and a number in the two
    // arrays.
    TAppPropLoc contained = native;
    contained.Depth = 2;
    contained.FieldSlots[1] = 7;
    contained.PropNrs[0] = 0;
    contained.Flags = PLF_BELOW_CONTAINER;
    EXPECT_EQ(table.Add(native), 0);
    EXPECT_EQ(table.Add(contained), 1);
    // The table keeps its own copy, so this change does not reach entry 0.
    native.Depth = 9;
    EXPECT_EQ(table.GetLoc(0)->Depth, 1);
    EXPECT_EQ(table.GetLoc(1)->FieldSlots[1], 7);
    EXPECT_EQ(table.GetLoc(1)->Flags, PLF_BELOW_CONTAINER);
    EXPECT_EQ(table.GetCapacity(), 5);
    EXPECT_THROW(table.GetLoc(2), vcl::EListError);

    TAppPropNrList numbers;
    // Repeated numbers are dropped: five additions leave 4, 2 and 9, and index 2 holds 9.
    for (int16_t nr : {4, 2, 4, 9, 2})
    {
        numbers.Add(nr);
    }
    EXPECT_EQ(numbers.GetCount(), 3);
    EXPECT_EQ(numbers.GetItem(2), 9);
    EXPECT_TRUE(numbers.Contains(2));
    EXPECT_FALSE(numbers.Contains(3));
}
} // namespace
