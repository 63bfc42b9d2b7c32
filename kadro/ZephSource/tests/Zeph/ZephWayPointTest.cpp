/*
 * Checks single way points inside a graph that the fixture builds. Add creates a point, ids count
 * up from 0 in the order of adding, and At and Link reach points by these numbers. Link slots are
 * compared as whole lists, so the slot a link lands in matters as much as the link itself. A link
 * normally has two sides, one in each point; several tests set or remove one side alone to see how
 * the other calls cope with the difference.
 */
#include "ZephWayPointGraphTest.h"

#include "WexTraceCapture.h"
#include "WexUtils.h"
#include "ZephDebugSwitches.h"
#include "ZephWayPointSettings.h"

#include "World/kyUserPoly.h"

#include <tuple>

namespace
{
// Returns the ids in slot order with -1 for an empty slot, so a comparison also notices a link
// that sits in the wrong slot or a gap that was closed.
std::vector<int> Slots(const CZephWayPoint* a_WayPoint)
{
    std::vector<int> slots;
    for (int slot = 0; slot < MAX_WAYPOINT_LINKS; ++slot)
        slots.push_back(a_WayPoint->GetLinkId(slot).GetInt());
    return slots;
}

std::tuple<int, int, int> Rgb(const CZephDebugColour& a_Colour)
{
    return {a_Colour.GetRed(), a_Colour.GetGreen(), a_Colour.GetBlue()};
}

using ZephWayPointTest = CZephWayPointGraphTest;
} // namespace

TEST_F(ZephWayPointTest, ANewWayPointIsUnlinkedUnmarkedBlueAndDescribesItselfInWholeNumbers)
{
    CZephWayPoint* wayPoint = Add(-12.7f, 3.9f, "gate");
    // The fractions are cut towards zero: -12.7 becomes -12, where rounding down would give -13,
    // and 3.9 becomes 3.
    EXPECT_EQ(wayPoint->GetDescription(), "waypoint \"gate\"#0 at (-12,0,3)");
    EXPECT_EQ(Slots(wayPoint), std::vector<int>(MAX_WAYPOINT_LINKS, -1));
    EXPECT_EQ(wayPoint->GetSubSystemId(), -1);
    EXPECT_EQ(wayPoint->GetDistanceMark(), -1);
    EXPECT_EQ(wayPoint->GetNumberOfCursors(), 0);
    EXPECT_EQ(wayPoint->GetUserValue(), 0);
    // Blue does not follow from the sub system id -1. Setting -1 through SetSubSystemId gives
    // white, as the colour test shows, so a new point keeps a start colour of its own until that
    // call.
    EXPECT_EQ(Rgb(wayPoint->GetComponentColour()), std::make_tuple(0, 0, 255));
    EXPECT_WEXASSERT(CZephWayPoint(m_World, 0, 0, 0, "x", CZephWayPointId(), m_System.get()),
                     "m_WayPointId.IsValid()");
    EXPECT_WEXASSERT(CZephWayPoint(nullptr, 0, 0, 0, "x", CZephWayPointId(1), m_System.get()),
                     "a_World != 0");
}

TEST_F(ZephWayPointTest, LinksGoBothWaysIntoTheFirstEmptySlotAndAreNeverDoubled)
{
    for (int i = 0; i < 4; ++i)
        Add(static_cast<float>(i));
    Link(0, 1);
    Link(0, 2);
    EXPECT_EQ(Slots(At(0)), (std::vector<int>{1, 2, -1, -1, -1, -1, -1, -1}));
    EXPECT_EQ(Slots(At(1)), (std::vector<int>{0, -1, -1, -1, -1, -1, -1, -1}));

    GET_GLOBAL_SETTING_DebugWayPoint().SetValue("1");
    CWexTraceCapture trace;
    Link(0, 0);
    Link(0, 1);
    EXPECT_EQ(Slots(At(0)), (std::vector<int>{1, 2, -1, -1, -1, -1, -1, -1}));
    const std::string stupid =
        "You've tried to link WayPoint point(0x0) with WayPoint point(0x0), very stupid...\n";
    // A refused link leaves one line for each side, so the two calls above make four lines. For 0
    // and 1 the ids change places in the second line, because the other point then does the
    // asking.
    EXPECT_EQ(trace.Lines(), (std::vector<std::string>{stupid, stupid,
                                                       "WayPoint 0 (\"point\") and WayPoint 1 (\"point\"), "
                                                       "are already linked with each other! *grmpf*\n",
                                                       "WayPoint 1 (\"point\") and WayPoint 0 (\"point\"), "
                                                       "are already linked with each other! *grmpf*\n"}))
        << "linking to itself is tried on both sides";

    // Takes the link out of point 0 only; point 1 still holds 0. The later slots do not move up,
    // so slot 0 is a gap in front of the link to 2.
    At(0)->RemoveLinkOneWay(CZephWayPointId(1));
    EXPECT_EQ(At(0)->GetLinkId(0).GetInt(), -1);
    Link(0, 3);
    EXPECT_EQ(Slots(At(0)), (std::vector<int>{3, 2, -1, -1, -1, -1, -1, -1}))
        << "the free slot is taken first";
    // Point 1 never lost its side, so only point 0 gains an entry, in slot 2, and point 1 stays at
    // one link.
    Link(1, 0);
    EXPECT_EQ(Slots(At(0)), (std::vector<int>{3, 2, 1, -1, -1, -1, -1, -1})) << "the lost side comes back";
    EXPECT_EQ(At(1)->GetNumberOfLinks(), 1);
}

TEST_F(ZephWayPointTest, UnlinkAnswersTheOtherSideAndLeavesThisSideAloneWhenItHeldNothing)
{
    Add(0);
    Add(1);
    // Makes a one-sided link: point 1 knows point 0, but not the other way round.
    At(1)->AddLinkOneWay(CZephWayPointId(0));
    // The result tells whether the other point held the link. It is true here although point 0 had
    // nothing to remove, and false on the second call, when neither side holds anything.
    EXPECT_TRUE(At(0)->Unlink(CZephWayPointId(1)));
    EXPECT_EQ(At(0)->GetNumberOfLinks(), 0);
    EXPECT_EQ(At(1)->GetNumberOfLinks(), 0);
    EXPECT_FALSE(At(0)->Unlink(CZephWayPointId(1)));
    EXPECT_WEXASSERT(At(0)->Unlink(CZephWayPointId()), "a_IdToBeRemoved.IsValid()");
    EXPECT_WEXASSERT(At(0)->Link(CZephWayPointId()), "a_IdToBeLinked.IsValid()");
    EXPECT_WEXASSERT(At(0)->GetLinkId(MAX_WAYPOINT_LINKS), "a_LinkId >= 0 && a_LinkId < MAX_WAYPOINT_LINKS");
}

TEST_F(ZephWayPointTest, EightLinksFitAndTheNinthFails)
{
    // Makes ten points for eight slots: the centre 0, the neighbours 1 to 8 that fill it, and 9
    // for the link that must be refused.
    for (int i = 0; i <= MAX_WAYPOINT_LINKS + 1; ++i)
        Add(static_cast<float>(i));
    for (int other = 1; other <= MAX_WAYPOINT_LINKS; ++other)
        Link(0, other);
    EXPECT_EQ(At(0)->GetNumberOfLinks(), MAX_WAYPOINT_LINKS);
    try
    {
        Link(0, MAX_WAYPOINT_LINKS + 1);
        ADD_FAILURE() << "the ninth link was made";
    }
    catch (const CWexTestAssertion& assertion)
    {
        EXPECT_EQ(assertion.GetMessage(), "can not add more links to this way point");
    }
}

TEST_F(ZephWayPointTest, EditorLinksAreLinkedAndUnlinkedTogether)
{
    for (int i = 0; i < 3; ++i)
        Add(static_cast<float>(i));
    // Editor slots 0 and 3 are used with a gap between them, yet the links land in slots 0 and 1,
    // since each takes the first empty link slot.
    At(0)->SetEditorLinkId(0, CZephWayPointId(1));
    At(0)->SetEditorLinkId(3, CZephWayPointId(2));
    At(0)->LinkEditorLinks();
    EXPECT_EQ(Slots(At(0)), (std::vector<int>{1, 2, -1, -1, -1, -1, -1, -1}));
    EXPECT_TRUE(At(2)->IsLinkedTo(CZephWayPointId(0)));
    At(0)->UnlinkEditorLinks();
    EXPECT_EQ(At(0)->GetNumberOfLinks() + At(1)->GetNumberOfLinks() + At(2)->GetNumberOfLinks(), 0);
}

TEST_F(ZephWayPointTest, TheComponentColourFollowsTheSubSystemIdModuloFive)
{
    // Ids from 0 up wrap, so 5 and 10 share the colour of 0 and 7 has that of 2. Negative ids are
    // white whatever their size; in C++ -7 % 5 is -2, which could not pick a colour.
    const struct
    {
        int subSystem;
        std::tuple<int, int, int> colour;
    } cases[] = {{-1, {255, 255, 255}}, {-7, {255, 255, 255}}, {0, {0, 0, 255}},
                 {5, {0, 0, 255}},      {10, {0, 0, 255}},     {1, {255, 0, 0}},
                 {7, {0, 255, 0}},      {3, {255, 255, 0}},    {4, {100, 100, 100}}};
    CZephWayPoint* wayPoint = Add(0);
    for (const auto& entry : cases)
    {
        SCOPED_TRACE(entry.subSystem);
        wayPoint->SetSubSystemId(entry.subSystem);
        EXPECT_EQ(Rgb(wayPoint->GetComponentColour()), entry.colour);
    }
}

TEST_F(ZephWayPointTest, TheNeighbourNearestToTheDestinationHasTheSmallestMarkAndTheLowerSlotOnATie)
{
    Add(0);
    // The neighbours get the ids 1 to 4. The -1 of point 2 means unmarked and must not win as the
    // smallest number; points 3 and 4 tie at 2, and 3 sits in the lower slot.
    const int marks[] = {3, -1, 2, 2};
    for (const int mark : marks)
    {
        Link(0, Add(1)->GetId().GetInt());
        At(m_System->GetNumberOfWayPoints() - 1)->SetDistanceMark(mark);
    }
    EXPECT_EQ(At(0)->GetNeighbourNearestToDestination(), At(3));
    EXPECT_EQ(Add(9)->GetNeighbourNearestToDestination(), nullptr);
}

TEST_F(ZephWayPointTest, ALinkIsNearADirectionWithinTheAngle)
{
    Add(0, 0);
    Add(100, 0);
    Add(100, 50);  // 26.6 degrees off the first link
    Add(100, 100); // 45 degrees off
    Link(0, 1);
    // The checked point only gives a direction and need not be linked itself: point 0 has a link
    // to 1 alone.
    EXPECT_TRUE(At(0)->HasLinkNearDirection(At(2), 30.0f));
    EXPECT_FALSE(At(0)->HasLinkNearDirection(At(3), 30.0f));
    EXPECT_FALSE(At(2)->HasLinkNearDirection(At(0), 30.0f)) << "without links";
    EXPECT_WEXASSERT(At(0)->HasLinkNearDirection(nullptr, 30.0f), "a_CheckWayPoint != 0");
}

TEST_F(ZephWayPointTest, CursorCountsNeverGoBelowZero)
{
    CZephWayPoint* wayPoint = Add(0);
    wayPoint->AddCursors(2);
    wayPoint->AddCursors(-1);
    EXPECT_EQ(wayPoint->GetNumberOfCursors(), 1);
    EXPECT_WEXASSERT(wayPoint->AddCursors(-2), "m_NumberOfCursors >= 0");
    // The failed assertion looks at the stored count, so 1 - 2 = -1 was already written; this
    // brings it back to 0.
    wayPoint->AddCursors(1);
}

TEST_F(ZephWayPointTest, TheSettingsComeFromTheGameSettingsFileOncePerRun)
{
    // Must be written before the first Instance call. It names one setting only, so the values
    // below are the built-in defaults.
    m_Game.WriteFile("Settings/GAME.INI", "[WayPointSystem]\r\nMaxWayPointDistance=80\r\n");
    const CZephWayPointSettings* settings = CZephWayPointSettings::Instance();
    EXPECT_EQ(CZephWayPointSettings::Instance(), settings);
    EXPECT_FLOAT_EQ(settings->GetMaxWayPointDistance(), 80.0f);
    const float defaults[] = {settings->GetCacheTime(),
                              settings->GetDistanceToWalls(),
                              settings->GetMaxConnectionDistance(),
                              settings->GetMaxDegreesBetweenLinks(),
                              settings->GetMinPointToLineDistance(),
                              settings->GetMaxWayPointHeight()};
    EXPECT_EQ(std::vector<float>(std::begin(defaults), std::end(defaults)),
              (std::vector<float>{0.5f, 15.0f, 300.0f, 30.0f, 30.0f, 50.0f}));
    CZephWayPointSettings::DeleteInstance();
    // The mark that the settings were created outlives the instance, so a second creation in the
    // same run is refused. This has to stay the last step.
    EXPECT_WEXASSERT(CZephWayPointSettings::Instance(), "! m_Created");
}

TEST_F(ZephWayPointTest, DebugDrawingMarksThePositionAndDrawsOnlyLinksThatComeBack)
{
    for (int i = 0; i < 3; ++i)
        Add(static_cast<float>(i) * 50.0f);
    Link(0, 1);
    At(0)->AddLinkOneWay(CZephWayPointId(2));
    CWexDebugPolyList list;
    WexSetDebugPolyList(&list);
    At(0)->RenderDebug();
    WexSetDebugPolyList(nullptr);
    constexpr int POLYS_PER_ARROW = 3;
    // Four arrows make 12 polygons; the one-sided link to 2 would raise them to 15.
    EXPECT_EQ(list.Count(), (3 + 1) * POLYS_PER_ARROW) << "three marker strokes and the link to 1";
    for (kyUserPoly* poly : list)
        kyWorld_RemovePoly(m_World, poly);
}
