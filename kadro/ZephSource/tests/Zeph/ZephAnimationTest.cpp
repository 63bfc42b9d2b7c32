// Animations: when cells fire (start time, life span, frame-call delay), in which order,
// with which times, and when cells and animations count as finished.
#include "ZephAnimation.h"
#include "ZephGOTest.h"

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace
{
// One firing as the cell saw it.
struct SFiring
{
    int Time;
    int Step;
    bool First;
    // Lets whole lists of firings be compared in one assertion; the stream operator below makes a
    // failed comparison readable.
    bool operator==(const SFiring&) const = default;
};

std::ostream& operator<<(std::ostream& a_Stream, const SFiring& a_Firing)
{
    return a_Stream << "{" << a_Firing.Time << ", " << a_Firing.Step << (a_Firing.First ? ", first}" : "}");
}

// A cell that records its firings and renders, and answers a done flag of its own.
class CRecordingCell : public CZephAnimationCell
{
public:
    CRecordingCell(int a_StartTime, std::vector<std::string>* a_Log = nullptr, std::string a_Name = "")
        : CZephAnimationCell(a_StartTime), m_Log(a_Log), m_Name(std::move(a_Name))
    {
    }
    const char* GetClassName() const override { return "CRecordingCell"; }

    std::vector<SFiring> m_Firings;
    // Holds the object of the latest firing, not owned by the cell.
    CZephGO* m_GameObject = nullptr;
    bool m_Done = true;
    // Runs at each firing when set.
    std::function<void()> m_OnExecute;

protected:
    // The firing is recorded before m_OnExecute runs, so a callback that adds cells or logs finds
    // this firing already in place.
    void DoExecute(int a_Time, int a_Step, bool a_First, CZephGO* a_GameObject) override
    {
        m_Firings.push_back({a_Time, a_Step, a_First});
        m_GameObject = a_GameObject;
        if (m_Log)
            m_Log->push_back("execute " + m_Name);
        if (m_OnExecute)
            m_OnExecute();
    }
    // Stands for a kind of cell that decides itself when it is done, apart from its start time and
    // life span.
    bool DoIsFinished(int /*a_Time*/) override { return m_Done; }
    void DoOnRender() override
    {
        if (m_Log)
            m_Log->push_back("render " + m_Name);
    }

private:
    std::vector<std::string>* m_Log;
    std::string m_Name;
};

class ZephAnimationTest : public CZephTest
{
protected:
    void SetUp() override
    {
        CZephTest::SetUp();
        m_Owner = std::make_unique<CZephTestGO>("Owner");
        m_Animation = std::make_unique<CZephAnimation>(m_Owner.get());
    }

    void TearDown() override
    {
        // The animation keeps a raw pointer to its owner, so it goes first.
        m_Animation.reset();
        m_Owner.reset();
        CZephTest::TearDown();
    }

    // Adds a cell and keeps a pointer to it; the animation owns it.
    CRecordingCell* Add(int a_StartTime, std::vector<std::string>* a_Log = nullptr,
                        const std::string& a_Name = "")
    {
        auto cell = std::make_unique<CRecordingCell>(a_StartTime, a_Log, a_Name);
        // Taken before the move, which empties the unique_ptr. The pointer stays valid as long as
        // m_Animation lives.
        CRecordingCell* kept = cell.get();
        m_Animation->AddCell(std::move(cell));
        return kept;
    }

    std::unique_ptr<CZephTestGO> m_Owner;
    std::unique_ptr<CZephAnimation> m_Animation;
};
} // namespace

// Plays each row's frame times and compares the firings. In the rows with a life span, the last
// firing allowed is start time + first firing + life: 400 + 405 + 600 = 1405, and 600 + 600 + 0 =
// 1200. One millisecond later the cell no longer fires and counts as finished.
TEST_F(ZephAnimationTest, CellsFireByStartTimeLifeSpanAndDelay)
{
    // A game time far from 0 proves that cells see time relative to the animation's first frame
    // call.
    constexpr int GAME_START = 5000;
    const struct
    {
        const char* Name;
        int StartTime;
        int Delay;
        int LifeTime;
        std::vector<int> Frames; // animation times of the frame calls
        std::vector<int> Fired;  // animation times of the firings
        bool Finished;           // after the last frame, for a kind that is never done
    } cases[] = {
        {"start 0, default life: the first time only", 0, ZEPHTIME_NONE, 0, {0, 0, 40}, {0, 0}, true},
        {"life 600 from the first firing at 405",
         400,
         ZEPHTIME_NONE,
         600,
         {0, 405, 1000, 1405},
         {405, 1000, 1405},
         false},
        {"...over after 1405", 400, ZEPHTIME_NONE, 600, {0, 405, 1405, 1406}, {405, 1405}, true},
        {"start 600, default life",
         600,
         ZEPHTIME_NONE,
         0,
         {0, 600, 1000, 1200, 1201},
         {600, 1000, 1200},
         true},
        {"delay 100 in 40 ms steps",
         0,
         100,
         ZEPHTIME_NONE,
         {0, 40, 80, 120, 160, 200, 240, 280, 320, 360, 400},
         {0, 120, 200, 320, 400},
         false},
        {"one delay worked off per call",
         0,
         100,
         ZEPHTIME_NONE,
         {0, 350, 360, 370, 380},
         {0, 350, 360, 370},
         false},
        {"delay 0 fires every call", 0, 0, ZEPHTIME_NONE, {0, 1, 2}, {0, 1, 2}, false},
        {"a start ahead neither fires nor finishes",
         500,
         ZEPHTIME_NONE,
         ZEPHTIME_NONE,
         {0, 100, 499},
         {},
         false},
    };
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.Name);
        CZephAnimation animation(m_Owner.get());
        auto owned = std::make_unique<CRecordingCell>(test.StartTime);
        CRecordingCell* cell = owned.get();
        // With the cell never done by its own account, a finished result can come from the end of
        // its life span alone.
        cell->m_Done = false;
        // A delay moves the due time by itself and not from the actual firing. With 100 in 40 ms
        // steps the due times 100, 200, 300 and 400 are met at 120, 200, 320 and 400. After a long
        // gap each call works off one: 350, 360 and 370 serve the dues 100, 200 and 300, and 380
        // comes before 400.
        cell->SetTime(test.Delay, test.LifeTime);
        animation.AddCell(std::move(owned));
        for (const int frame : test.Frames)
            animation.OnFrameCall(GAME_START + frame, m_Owner.get());
        std::vector<int> fired;
        for (const SFiring& firing : cell->m_Firings)
            fired.push_back(firing.Time);
        EXPECT_EQ(fired, test.Fired);
        EXPECT_EQ(animation.IsFinished(GAME_START + test.Frames.back()), test.Finished);
    }
}

TEST_F(ZephAnimationTest, CellsFireInTheOrderAddedWithTheAnimationsTimeStepAndObject)
{
    std::vector<std::string> log;
    CRecordingCell* first = Add(0, &log, "a");
    CRecordingCell* second = Add(0, &log, "b");
    // Without a limit on the life span the cells go on firing after time 0; the default life would
    // end them with the first call.
    first->SetTime(ZEPHTIME_NONE, ZEPHTIME_NONE);
    second->SetTime(ZEPHTIME_NONE, ZEPHTIME_NONE);
    // GetIndex counts from 1 while GetCell counts from 0, so the cell with index 2 is found at
    // GetCell(1).
    EXPECT_EQ(first->GetIndex(), 1);
    EXPECT_EQ(second->GetIndex(), 2);
    EXPECT_EQ(first->GetAnimation(), m_Animation.get());
    EXPECT_EQ(m_Animation->GetCellCount(), 2);
    EXPECT_EQ(m_Animation->GetCell(1), second);

    // A different object from the animation's owner, to show that the cells receive the argument
    // of the frame call and not the owner.
    CZephTestGO other("Other");
    // The first call sets the start at 7000. The following ones give the times 30 and 100 with
    // steps of 30 and 70, a step being the distance to the previous call.
    m_Animation->OnFrameCall(7000, &other);
    m_Animation->OnFrameCall(7030, &other);
    m_Animation->OnFrameCall(7100, &other);
    EXPECT_EQ(first->m_Firings, (std::vector<SFiring>{{0, 0, true}, {30, 30, false}, {100, 70, false}}))
        << "the first call runs at time 0 and step 0 whatever the game time";
    EXPECT_EQ(first->m_GameObject, &other) << "the object is passed on unchanged";
    EXPECT_EQ(m_Animation->GetStartTime(), 7000);
    EXPECT_EQ(m_Animation->GetLastTime(), 7100);
    m_Animation->OnRender();
    // All cells run once per frame call before the next call begins, and rendering keeps the same
    // order.
    EXPECT_EQ(log, (std::vector<std::string>{"execute a", "execute b", "execute a", "execute b", "execute a",
                                             "execute b", "render a", "render b"}));
}

// Finished means that no cell holds the animation back, so an empty one is finished from the
// start. A cell whose start time still lies ahead holds it back, and so does one that fired but is
// not done.
TEST_F(ZephAnimationTest, AnAnimationIsFinishedWhenEveryCellIs)
{
    EXPECT_TRUE(m_Animation->IsFinished(100)) << "no cells";
    CRecordingCell* forever = Add(0);
    forever->SetTime(100, ZEPHTIME_NONE);
    CRecordingCell* later = Add(200);
    later->SetTime(ZEPHTIME_NONE, ZEPHTIME_NONE);
    m_Animation->OnFrameCall(1000, m_Owner.get());
    // A cell is asked in animation time and the animation in game time: 0 here and 1000 below are
    // the same moment.
    EXPECT_TRUE(forever->IsFinished(0)) << "an unlimited cell is finished once it has fired";
    EXPECT_FALSE(later->IsFinished(0));
    EXPECT_FALSE(m_Animation->IsFinished(1000));
    // Game time 1200 is animation time 200, when the later cell fires for the first time.
    m_Animation->OnFrameCall(1200, m_Owner.get());
    EXPECT_TRUE(m_Animation->IsFinished(1200));
    later->m_Done = false;
    EXPECT_FALSE(m_Animation->IsFinished(1300)) << "a kind that is not done holds the animation";
    // The unlimited cell fires at animation times 0, 200 and 300. Its delay of 100 is due at 100
    // and 200, which the last two calls serve.
    m_Animation->OnFrameCall(1300, m_Owner.get());
    EXPECT_EQ(forever->m_Firings.size(), 3u) << "a finished cell goes on firing";
}

// The cell list grows while the animation is walking through it. The walk has to survive the
// growth and still reach the new cell.
TEST_F(ZephAnimationTest, ACellAddedWhileFiringJoinsTheTimeLine)
{
    CRecordingCell* parent = Add(0);
    CRecordingCell* child = nullptr;
    parent->m_OnExecute = [&]
    {
        // Limits the callback to one child, however often the parent fires.
        if (child == nullptr)
            child = Add(0);
    };
    m_Animation->OnFrameCall(10, m_Owner.get());
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->GetIndex(), 2);
    // Time and step are both 0, because this frame call is also the animation's first.
    EXPECT_EQ(child->m_Firings, (std::vector<SFiring>{{0, 0, true}})) << "in the same frame call";
}

TEST_F(ZephAnimationTest, MisuseFails)
{
    EXPECT_WEXASSERT(CZephAnimation(nullptr), "m_Owner != 0");
    // No cell has been added yet, so even index 0 is out of range.
    EXPECT_WEXASSERT(m_Animation->GetCell(0), "a_Index>=0 && a_Index<Count()");

    CRecordingCell* negative = Add(0);
    // SetTime takes the negative life span without complaint; the check comes when the frame call
    // evaluates the cell.
    negative->SetTime(ZEPHTIME_NONE, -5);
    EXPECT_WEXASSERT(m_Animation->OnFrameCall(100, m_Owner.get()),
                     "(a_LifeTime == ZEPHTIME_NONE ) || ( a_LifeTime >= 0 )");

    // A fresh animation without cells, because the bad cell in m_Animation would raise its own
    // assertion. Repeating the same time is allowed, and going back from 100 to 99 is not.
    CZephAnimation backwards(m_Owner.get());
    backwards.OnFrameCall(100, m_Owner.get());
    EXPECT_WEXASSERT(backwards.OnFrameCall(99, m_Owner.get()), "a_Now >= a_Then");
}
