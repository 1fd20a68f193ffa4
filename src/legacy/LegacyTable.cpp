/*
 * Gives the card-sizing and table code the legacy program's rules for choosing a card's image and
 * size, drawing counters, stepping turns and wording log lines. InstallLegacyTable registers the
 * functions as callbacks in two sets, beside switches for smaller differences. They read the
 * loaded plug-in, the game and the settings afresh on each call and keep nothing between calls. A
 * turn change runs from StepTurn through ChangeTurn, which settles the number and the words, to
 * ChangeTurnAsYou.
 */
#include "legacy/LegacyTable.h"

#include "core/LogWriters.h"
#include "core/State.h"
#include "game/CardSizing.h"
#include "game/Game.h"
#include "game/GameShortcuts.h"
#include "game/Item.h"
#include "game/PlayerRights.h"
#include "legacy/LegacyZoneMenus.h"
#include "plugin/Plugin.h"
#include "plugin/PluginQueries.h"
#include "table/CardLogLines.h"
#include "table/TableLegacyOverrides.h"
#include "table/TurnAndPhase.h"
#include "ui/draw/Draw.h"
#include "ui/draw/DrawBatch.h"
#include "ui/images/Image.h"
#include "ui/images/ImageRecord.h"

#include <GL/gl.h>

#include <algorithm>
#include <string>

namespace {

// A negative slot means no image and is caught before the lookup. A missing image record counts as
// not loaded.
bool IsImageLoaded(PluginClass& plugin, int slot)
{
    const ImageClass* image = slot >= 0 ? plugin.GetCardImages().GetImage(slot) : nullptr;
    return image != nullptr && image->GetIsLoaded();
}

// The back side is the second image whenever there is one, else the current back; a face-down
// card of one image shows its owner its face while he carries it with Ctrl.
int ImageToShow(const ItemClass& card, bool backSide, bool ctrlPreview, int& face)
{
    // Returns a card index to draw from, -2 for the current back or -3 when there is no usable
    // front. The face argument is written just for a second image, so the caller must set it
    // beforehand. A back side with 2 images gives face 1 and the index; with 1 image, or an
    // invalid index, it gives -2.
    PluginClass& plugin = *LoadedPlugin();
    const int index = card.GetCardIndex();
    const bool valid = plugin.IsValidIndex(index);
    const int images = valid ? plugin.GetNumCardImages(index) : 0;
    // Every condition must hold before the face is shown: a second image, another controller or a
    // card not visible to you keeps the back. Clearing backSide sends the card down the front
    // path, which can still end in -3 if the image is not loaded.
    if (backSide && card.GetIsTurnedOver() && ctrlPreview && images == 1 && card.GetControllerId() == YourId() &&
        plugin.IsFaceDownVisibleToOwnerNow() && card.GetIsVisibleToYou())
        backSide = false;
    if (backSide) {
        if (images > 1)
            face = 1;
        return images > 1 ? index : -2;
    }
    if (!valid)
        return -3;
    return IsImageLoaded(plugin, plugin.GetCardImageSlot(0, index)) ? index : -3;
}

// Each value written at the colour's place on the card, or on a table card with CARDCOUNTERNUMBER
// off a column of circles per colour, one per unit.
void DrawCounters(const ItemClass& card, float left, float bottom, float depth, float width, float height, float z,
                  bool opposite)
{
    const PluginClass* plugin = LoadedPlugin();
    if (plugin == nullptr)
        return;
    static const float kCircleColours[ItemClass::kNumCounters][3] = {
        {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}, {1.0f, 0.0f, 0.0f}, {1.0f, 0.5f, 0.0f},
        {1.0f, 1.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, {0.1f, 0.0f, 0.8f}, {0.5f, 0.0f, 1.0f}};
    const int font = gState->GetCounterFont();
    // Cards off the table get numbers whatever the setting says.
    const bool numbers = gState->GetCounterSettings().cardCounterNumber != 0 || !card.GetIsOnTable();
    // The cast comes before the division to keep fractions: font 10 gives 0.02 and font 5 gives
    // 0.01.
    const float s = static_cast<float>(font) / 10.0f * 0.02f;
    int rank = 0;
    for (int i = 0; i < ItemClass::kNumCounters; ++i) {
        const int value = card.GetCounter(i);
        if (value <= 0)
            continue;
        const float y = bottom + height * plugin->GetCounterPositionY(i);
        if (numbers) {
            const std::string text = std::to_string(value);
            DrawText3DPalette(text.c_str(), left + width * plugin->GetCounterPositionX(i), y, depth, i, font, false);
            continue;
        }
        // Counts just the colours drawn as circles, so unused colours leave no gap: with values on
        // counters 3 and 7 alone, their columns are 1 and 2.
        ++rank;
        const float in = 1.05f * z * s * static_cast<float>(rank);
        // An opposite card measures its columns from the right edge: with left 0, width 1 and an
        // inset of 0.1, x is 0.9 instead of 0.1.
        const float x = opposite ? left + width - in : left + in;
        const float* colour = kCircleColours[i];
        for (int unit = 0; unit < value; ++unit) {
            // Unit 0 sits at the counter's own y and each further unit is 1.05 * z * s higher,
            // which is 0.021 for z 1 and s 0.02.
            const float cy = y + 1.05f * z * s * static_cast<float>(unit);
            // A black rim around the filled circle.
            FlushDrawBatch();
            glColor3f(0.0f, 0.0f, 0.0f);
            DrawSolidSphere(x, cy, depth, 1.2f * z * s, 12, 4);
            // The batch is flushed before each colour change, so drawing queued earlier is not
            // left to pick up the new colour.
            FlushDrawBatch();
            glColor3f(colour[0], colour[1], colour[2]);
            // The fill has radius 1 to the rim's 1.2 and a depth 0.001 greater, which leaves a
            // black band around it.
            DrawSolidSphere(x, cy, depth + 0.001f, z * s, 12, 4);
        }
    }
}

// The table's card size, sideways exchanged, and exchanged once more for a wide face on a narrow
// back, which is laid a quarter turn back.
float TurnedFaceSizeOnTable(const ItemClass& card, bool widthAxis)
{
    if (card.GetKind() != ItemClass::kKindCard)
        return widthAxis ? card.GetWidthOnTable() : card.GetHeightOnTable();
    const TableCardUnits& units = GetTableCardUnits();
    // The two reasons to exchange cancel out: a card that is sideways and also wide on a narrow
    // back keeps the normal width and height, while either reason alone swaps them.
    const bool exchanged = card.GetIsSideways() != IsWideFaceOnNarrowBack(card);
    return widthAxis != exchanged ? units.width : units.height;
}

std::string YourName()
{
    return Game().GetPlayerList().GetNameById(Game().GetYourIdOnNetwork());
}

// The refusal tells the player the zone needs no shuffle.
std::string NoNeedToShuffleLine(int owner, int zone)
{
    const GameClass& game = Game();
    // Your own zones are addressed as "you", and zone 1 is called your deck. For another player's
    // zone the line names you, the owner and the zone.
    if (owner == game.GetYourIdOnNetwork())
        return zone == 1 ? "You don't need to shuffle because your deck is already completely random."
                         : "You don't need to shuffle because that zone is already completely random.";
    return YourName() + " doesn't need to shuffle " + game.GetPlayerList().GetNameById(owner) + "'s " +
           gState->GetPlugin()->GetGameZoneName(zone) + " because it is already completely random.";
}

// Each turn action is worded apart; only advancing skips empty seats, names whose turn it is and
// autosaves.
void ChangeTurn(int turn, const char* words)
{
    // The direction is judged on the requested turn, before TurnToSet may move it. The line is
    // built afterwards, so it names the turn really set: if 5 is asked for and becomes 6, it says
    // #6.
    const bool advancing = turn > Game().GetTurn();
    turn = TurnToSet(turn, advancing);
    std::string line = YourName() + words + std::to_string(turn);
    if (advancing)
        line += WhoseTurnText(turn);
    ChangeTurnAsYou(turn, line, advancing);
}

// Going back from the first turn says so instead.
void StepTurn(int step)
{
    const int turn = Game().GetTurn();
    // The sign of step alone matters: any positive step advances by one turn and any negative step
    // goes back by one.
    if (step > 0) {
        ChangeTurn(turn + 1, " advances the turn.  Current Turn: #");
    } else if (step == 0) {
        // The rights test for going back also covers the first-turn line, which is written
        // directly and does not pass through ChangeTurnAsYou.
        ChangeTurn(0, " zeroes the turn number.  Current Turn: #");
    } else if (YouMayChangeGame()) {
        if (turn <= 0)
            WriteGameLog("It is the first turn of the game.");
        else
            ChangeTurn(turn - 1, " goes BACK a turn.  Current Turn: #");
    }
}

// A slot's viewers read as the two switches.
std::string SwitchRevealLine(int actorId, int owner, int zone, int numViewers, const int* viewers, bool fromTop,
                             int count)
{
    // With owner 2, viewers {2} mean the owner, {1, 3} the others and {1, 2} everyone. No viewers
    // at all reads as "conceals" and also ends in "everyone", since both switches are then equal.
    const bool toOwner = std::find(viewers, viewers + numViewers, owner) != viewers + numViewers;
    const bool toOthers = std::any_of(viewers, viewers + numViewers, [owner](int id) { return id != owner; });
    std::string line = Game().GetPlayerList().GetNameById(actorId);
    // A count below 1 ends the reveal and outranks the viewers. With viewers present, count 3 from
    // the top gives "reveals the top 3 cards from", count 1 "reveals the top card from".
    line += count < 1 ? " is no longer revealing the " : !toOwner && !toOthers ? " conceals the " : " reveals the ";
    line += fromTop ? "top " : "bottom ";
    line += count < 1 ? "of " : count == 1 ? "card from " : std::to_string(count) + " cards from ";
    line += RevealZoneText(actorId, owner, zone) + " to ";
    if (toOwner == toOthers)
        return line + "everyone.";
    return line + (toOthers ? "players other than its owner." : "it's owner.");
}

}  // namespace

// The image and size choices go to card sizing, everything else to the table. A callback's
// parameters must match its field's type, so a signature changed above has to change there as
// well.
void InstallLegacyTable()
{
    SetCardSizingLegacyOverrides({
        .imageToShow = ImageToShow,
        .sizeOnTable = TurnedFaceSizeOnTable,
    });
    SetTableLegacyOverrides({
        .drawCounters = DrawCounters,
        .buildZoneMenus = BuildLegacyZoneMenus,
        .openZoneViewerMenu = OpenLegacyZoneViewerMenu,
        .discardAtRandom = DiscardAtRandomOneByOne,
        .alreadyShuffledLine = NoNeedToShuffleLine,
        .revealLine = SwitchRevealLine,
        .stepTurn = StepTurn,
        .printsActionTraces = true,
        .zoneStepFromSlot = true,
        .turnsWideFaces = true,
        .snapsToGridLines = true,
        .shiftTogglesTableDrawFlag = false,
        .playmatHasOwnZoom = true,
        .outlinesEveryCard = true,
        .oneZoneZoom = true,
        .measuresMarks = false,
        .layerPrefReordersCards = true,
        .keepsSelectionThroughCommandChain = false,
        .flattensOutOfRangeAngle = true,
        .drawsTableGrid = false,
        .colorsControlledLabel = true,
        .previewsSecondImage = true,
        .wordsOwnDiscards = false,
        .tiltsWithShift = true,
        .soundsOwnDrops = false,
        .honoursSitOnSameSide = false,
        .marksCarriedCards = false,
        .zoneSpacingFromPress = true,
    });
}
