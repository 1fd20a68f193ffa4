// The game's hooks as the game's own tests want them: a table without views, a quiet game window
// and no lobby, so that nothing above the game runs. A card leaves only the places the game holds.
// A test fixture holds a QuietGameHooks while it runs; the table it found comes back after.
#pragma once

#include "GameTestSupport.h"
#include "game/GameHooks.h"

class QuietGameHooks
{
public:
    // Keeps the game's hook table and puts the quiet stand-ins in its place.
    QuietGameHooks();
    ~QuietGameHooks() { gGameHooks = mSaved; }
    QuietGameHooks(const QuietGameHooks&) = delete;
    QuietGameHooks& operator=(const QuietGameHooks&) = delete;

private:
    GameHooks mSaved = gGameHooks;
};

// The game model's test fixture with the quiet hooks.
class QuietGameModelTest : public GameModelTest
{
protected:
    QuietGameHooks quietHooks;
};
