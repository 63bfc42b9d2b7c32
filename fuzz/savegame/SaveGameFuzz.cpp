// Fuzz target for the menu's save game: the first byte picks the reader (the whole save
// game, its header, a game state, the settings, the controls, a name field), the rest is
// the stream. A damaged stream is refused with the stream's read error only; a save game
// that was read has its slot in range and is written back to what it reads again.
#include "BaseData.h"
#include "GameSettings.h"
#include "SaveGame.h"

#include "Data.h"
#include "vcl/Streams.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace
{
std::vector<uint8_t> Saved(const TDataObject& a_Object)
{
    vcl::TMemoryStream stream;
    a_Object.SaveToStream(stream);
    return stream.Bytes();
}

void ReadSaveGame(vcl::TMemoryStream& a_Stream)
{
    TSaveGame game;
    game.LoadFromStream(a_Stream);
    if (game.FSlot < 0 || game.FSlot >= PLAYER_SLOT_COUNT || game.GetPlayerName().size() > PLAYER_NAME_LENGTH)
        std::abort();
    const std::vector<uint8_t> once = Saved(game);
    vcl::TMemoryStream again(once);
    TSaveGame reread;
    reread.LoadFromStream(again);
    if (Saved(reread) != once)
        std::abort();
}

template <class a_Object> void Read(vcl::TMemoryStream& a_Stream, a_Object& a_Target)
{
    a_Target.LoadFromStream(a_Stream);
    const std::vector<uint8_t> once = Saved(a_Target);
    vcl::TMemoryStream again(once);
    a_Target.LoadFromStream(again);
    if (Saved(a_Target) != once)
        std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* a_Data, size_t a_Size)
{
    if (a_Size == 0)
        return 0;
    vcl::TMemoryStream stream(std::vector<uint8_t>(a_Data + 1, a_Data + a_Size));
    try
    {
        switch (a_Data[0] % 6)
        {
        case 0:
            ReadSaveGame(stream);
            break;
        case 1:
        {
            TSaveGame owner;
            Read(stream, owner.FHeader);
            break;
        }
        case 2:
        {
            TKdGameState state;
            Read(stream, state);
            break;
        }
        case 3:
        {
            TSettings settings;
            Read(stream, settings);
            break;
        }
        case 4:
        {
            TControls controls;
            Read(stream, controls);
            break;
        }
        default:
            if (StreamReadName(stream).size() > 255)
                std::abort();
            break;
        }
    }
    catch (const vcl::EReadError&)
    {
    }
    return 0;
}
