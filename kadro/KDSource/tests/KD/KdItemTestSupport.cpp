/*
 * Fills the game folder with small placeholder content for the items: plain bitmaps, one sample
 * figure stored under each actor name and one silent wave stored under each sound name.
 */
#include "KdItemTest.h"

#include "ActorFiles.h"
#include "WaveWriter.h"
#include "ZephEngineTest.h"

#include <string>

namespace kd_item_test
{
void WriteItemFiles(const testing_support::TempGameFolder& a_Game)
{
    using zeph_engine_test::BitmapFile;
    a_Game.WriteFile("Bitmaps/kaboom2.bmp", BitmapFile(8, 8, {255, 220, 120}));
    a_Game.WriteFile("Bitmaps/kaboom2_a.bmp", BitmapFile(8, 8, {200, 200, 200}));
    // Pictures 0 to 4, covering the highest number an item's effect shows.
    for (int d = 0; d < 5; ++d)
    {
        a_Game.WriteFile("Bitmaps/score" + std::to_string(d) + ".bmp", BitmapFile(8, 8, {0, 255, 0}));
        a_Game.WriteFile("Bitmaps/score" + std::to_string(d) + "_a.bmp", BitmapFile(8, 8, {255, 255, 255}));
    }
    const std::string figure = actorfiles::WriteActor(actorfiles::SampleActor());
    for (const char* actor : {"IMoneyS.act", "IMoneyM.act", "IMoneyL.act", "IHealthS.act", "IHealthM.act",
                              "IHealthL.act", "hartcontainer.act", "ILife.act", "IMirror.act", "IPotion.act"})
        a_Game.WriteFile(std::string("Actors/") + actor, figure);
    // One channel of 16-bit samples at 22050 Hz: 2 * 2205 zero bytes are 2205 samples, a tenth of
    // a second of silence.
    const sounds::Bytes wave = sounds::PcmWave(1, 22050, 16, sounds::Bytes(2 * 2205));
    for (const char* sound : {"ICoinS.wav", "ICoinM.wav", "ICoinL.wav", "IHealthS.wav", "IHealthM.wav",
                              "IHealthL.wav", "IHart.wav", "ILife.wav", "IMirror.wav", "IPotion.wav"})
        a_Game.WriteFile(std::string("Sounds/") + sound, std::string(wave.begin(), wave.end()));
}
} // namespace kd_item_test
