// Fuzz target: the lobby's game list reader on arbitrary text in either edition's form, and the
// writer's round trip. The first byte chooses the edition.
#include "FuzzCheck.h"
#include "core/Edition.h"
#include "server/GameInfo.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    SetEdition((data[0] & 1) != 0 ? Edition::kLegacy : Edition::kLater);
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);

    GameInfoClass game;
    if (!game.Parse(text)) {
        Check(game.GetNumPlayers() >= 0 && game.GetNumPlayers() <= GameInfoClass::kMaxPlayers);
        std::string written;
        game.Serialise(written);
        GameInfoClass back;
        Check(!back.Parse(written));
        std::string again;
        back.Serialise(again);
        Check(again == written);
    }

    GameInfoRecordClass list;
    list.Parse(text);
    for (int i = 0; i < list.GetNumEntries(); ++i)
        Check(list.GetEntry(i)->GetNumPlayers() <= GameInfoClass::kMaxPlayers);
    std::string written;
    list.Serialise(written);
    GameInfoRecordClass back;
    Check(!back.Parse(written));
    Check(back.GetNumEntries() == list.GetNumEntries());
    std::string again;
    back.Serialise(again);
    Check(again == written);
    return 0;
}
