#pragma once
// A small model for the object framework's tests: publishers, authors with a home
// address held as an owned part, and books that refer to their author.

#include "BaseLibTest.h"

#include "AppObj.h"
#include "AppSortOrder.h"
#include "PropContainer.h"
#include "PropDate.h"
#include "PropFKInteger.h"
#include "PropInteger.h"
#include "PropString.h"

#include <limits>

namespace testmodel
{
constexpr uint16_t PK_FLAGS = 0x082F;
constexpr int32_t MIN_INT = std::numeric_limits<int32_t>::min();
constexpr int32_t MAX_INT = std::numeric_limits<int32_t>::max();

class TAddress : public TAppObj
{
    APP_OBJ_CLASS(TAddress)
public:
    TPropSlot<TStringProp> Street{this};
    TPropSlot<TStringProp> City{this};

    static TAppObjDesc* DefineProps(TAppModel* a_Model);
};

class TPublisher : public TAppObj
{
    APP_OBJ_CLASS(TPublisher)
public:
    TPropSlot<TIntegerProp> ID{this};
    TPropSlot<TStringProp> Name{this};

    static TAppObjDesc* DefineProps(TAppModel* a_Model);
};

class TAuthor : public TAppObj
{
    APP_OBJ_CLASS(TAuthor)
public:
    TPropSlot<TIntegerProp> ID{this};
    TPropSlot<TStringProp> Name{this};
    TPropSlot<TContainerProp> Home{this};
    TPropSlot<TFKIntegerProp> Publisher{this};

    static TAppObjDesc* DefineProps(TAppModel* a_Model);
};

class TBook : public TAppObj
{
    APP_OBJ_CLASS(TBook)
public:
    TPropSlot<TIntegerProp> ID{this};
    TPropSlot<TStringProp> Title{this};
    TPropSlot<TIntegerProp> Pages{this};
    TPropSlot<TStringProp> Note{this};
    TPropSlot<TFKIntegerProp> Author{this};
    TPropSlot<TDateProp> Published{this};

    static TAppObjDesc* DefineProps(TAppModel* a_Model);
};

// A book that the model does not describe itself.
class TNovel : public TBook
{
    APP_OBJ_CLASS(TNovel)
};

// Property numbers of the book and author tables.
enum : int
{
    BOOK_ID,
    BOOK_TITLE,
    BOOK_PAGES,
    BOOK_NOTE,
    BOOK_AUTHOR,
    BOOK_PUBLISHED
};
enum : int
{
    AUTHOR_ID,
    AUTHOR_NAME,
    AUTHOR_HOME,
    AUTHOR_PUBLISHER,
    AUTHOR_HOME_STREET,
    AUTHOR_HOME_CITY
};

// A description whose sort orders the tests read.
class TBookDesc : public TAppObjDesc
{
public:
    using TAppObjDesc::TAppObjDesc;
    void DefineSortOrders() override;
};

class TAuthorDesc : public TAppObjDesc
{
public:
    using TAppObjDesc::TAppObjDesc;
    void DefineSortOrders() override;
};

class TPublisherDesc : public TAppObjDesc
{
public:
    using TAppObjDesc::TAppObjDesc;
    void DefineSortOrders() override;
};
} // namespace testmodel

// The test model declared and registered before each test.
class BaseLibModel : public BaseLibTest
{
protected:
    void SetUp() override;

    template <class T> std::unique_ptr<T> Create()
    {
        return std::unique_ptr<T>(static_cast<T*>(T::StaticClass.Create().release()));
    }
    static TPropRef Ref(std::initializer_list<int> a_Numbers, const TAppObjClass* a_Base);

    TAppModel* m_Model = nullptr;
};

// a_Message without the " (unit, line n)" of the failed assertion, wherever it stands.
std::string WithoutAssertionPlace(const std::string& a_Message);

// a_Statement fails an assertion whose message, with the place removed, is a_Text
// (context pieces of guarded methods included).
#define EXPECT_GUARDED_ASSERTION(a_Statement, a_Text)                                                        \
    do                                                                                                       \
    {                                                                                                        \
        try                                                                                                  \
        {                                                                                                    \
            a_Statement;                                                                                     \
            ADD_FAILURE() << "no assertion from " #a_Statement;                                              \
        }                                                                                                    \
        catch (const vcl::EAssertionFailed& exception)                                                       \
        {                                                                                                    \
            EXPECT_EQ(WithoutAssertionPlace(exception.what()), a_Text);                                      \
        }                                                                                                    \
    } while (false)
