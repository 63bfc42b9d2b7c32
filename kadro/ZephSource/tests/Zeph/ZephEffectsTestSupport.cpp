/*
 * Builds grey 4 by 4 bitmaps under the names the effects load and prepares the fixture that plays
 * effects in the box room. The bitmaps are written before the room is entered, and the tests then
 * drive the objects by hand and look at the polygons left in the sub level's world.
 */
#include "ZephEffectsTest.h"

#include "crt/Rand.h"

#include "World/kyUserPoly.h"
#include "World/kyUserWorld.h"

#include <cstdio>

void ZephWriteEffectBitmaps(const testing_support::TempGameFolder& a_Game)
{
    const zeph_engine_test::SColor grey{128, 128, 128};
    std::vector<std::string> names = {"spark.bmp",        "spark_a.bmp",        "smoke_05.bmp",
                                      "a_smk05.bmp",      "TrailNeutral.bmp",   "TrailNeutral_a.bmp",
                                      "Smoke_Green.bmp",  "Smoke_Green_a.bmp",  "Ring.bmp",
                                      "Ring_a.bmp",       "Electric.bmp",       "Electric_a.bmp",
                                      "Electricwave.bmp", "Electricwave_a.bmp", "ririziv_trail3.bmp"};
    // The numbers are padded to two digits, so this runs from Spark_01.bmp to Spark_10.bmp.
    for (int i = 1; i <= 10; ++i)
    {
        char name[32];
        std::snprintf(name, sizeof(name), "Spark_%02d.bmp", i);
        names.emplace_back(name);
        std::snprintf(name, sizeof(name), "Spark_A_%02d.bmp", i);
        names.emplace_back(name);
    }
    for (int i = 1; i <= 8; ++i)
        for (const char* format :
             {"Explosie%02d.bmp", "Explosie%02d_a.bmp", "Expl_sup%02d.bmp", "Expl_sup%02d_a.bmp"})
        {
            char name[32];
            std::snprintf(name, sizeof(name), format, i);
            names.emplace_back(name);
        }
    for (const std::string& name : names)
        a_Game.WriteFile("Bitmaps/" + name, zeph_engine_test::BitmapFile(4, 4, grey));
}

void CZephEffectsTest::SetUp()
{
    CZephActorWorldTest::SetUp();
    // A skip in the base SetUp returns from that function only, so it has to be tested again here.
    if (IsSkipped())
        return;
    ZephWriteEffectBitmaps(m_Game);
    EnterRoom();
    // Seeding comes last, so numbers drawn while entering the room cannot shift the sequence a
    // test sees.
    crt::srand(1);
}

int CZephEffectsTest::PolygonCount() const
{
    return kyWorld_GetNumUserPolys(m_SubLevel->GetKyrrexWorld());
}

const kyUserPoly* CZephEffectsTest::NewestPolygon() const
{
    return kyUser_GetWorldState(m_SubLevel->GetKyrrexWorld())->OneFramePolys;
}

void CZephEffectsTest::FrameCall(int a_Now, int a_Elapsed) const
{
    // The loop runs over a copied list, so objects added during a call wait for the next frame.
    // The destroy flag is read at each object's turn.
    for (CZephGO* object : Objects<CZephGO>())
        if (object->GetEnabled() && !object->GetScheduledForDestroy())
            object->OnFrameCall(a_Now, a_Elapsed);
}
