// TableViewportClass: the view of the shared game table. It draws the cards lying on the table
// over a tilted, zoomable surface, finds what lies under the mouse by colour picking, answers the
// mouse and the keys, places cards, changes the selected cards and draws the players' marks and
// the recent-change (peek) records that the game keeps (game/TableMarkingData.h). A widget of the screens shows it and passes it the window's
// events; its rectangle comes from that widget's frame.
#pragma once

#include "game/ItemRecord.h"
#include "game/CardSpotIndex.h"
#include "game/TableMarkingData.h"
#include "table/ViewFrame.h"
#include "ui/draw/Color.h"

#include <SDL/SDL_events.h>

#include <vector>

class TableViewportClass : public FramedView
{
public:
    // Recent-change (peek) records: the cards another player changed or peeked at.
    static constexpr int kMaxPeeks = TableMarkingData::kMaxPeeks;
    // The same, under the names the main loop uses.
    static constexpr int kMaxMarks = kMaxPeeks;
    // Marks drawn on the table; the oldest is overwritten once the ring is full.
    static constexpr int kMaxTableMarks = TableMarkingData::kMaxLines;
    // Levels of one colour channel in the pick code (one decimal digit each).
    static constexpr int kPickLevels = 10;
    // Table tool modes of the state object.
    enum ToolMode {
        kToolNone = 0,
        kToolZoom = 1,
        kToolScale = 2,
        kToolPan = 3,
        kToolTilt = 4,
        kToolMarking = 5,
        kToolArrow = 6
    };
    // Modes of DrawTable and of the card drawing.
    enum DrawMode { kModeDraw = 0, kModePosition = 1, kModePick = 2, kModeHitTest = 4 };

    using ClickCallback = void (*)();

    TableViewportClass();
    ~TableViewportClass();
    TableViewportClass(const TableViewportClass&) = delete;
    TableViewportClass& operator=(const TableViewportClass&) = delete;

    // ---- What the showing widget passes on ----
    // "TableViewportClass::Print()" then the cards.
    void Print();
    // One frame of the table (DrawTable in the drawing mode).
    void Draw();
    // True when Draw paints the whole rectangle in colours that do not depend on what lay below:
    // it clears the view before the table.
    bool CoversItsRect() const { return IsVisible() && GetWidth() > 0 && GetHeight() > 0; }
    void OnKeyDown(const SDL_KeyboardEvent& event, int x, int y);
    void OnSpecialKey(const SDL_KeyboardEvent& event, int x, int y);
    void OnMouseMotion(int x, int y);
    void OnMouseDrag(int x, int y);
    void OnMouseButton(const SDL_MouseButtonEvent& event, int x, int y);
    void OnMouseWheel(const SDL_MouseButtonEvent& event, int x, int y);
    // Keeps the change callback (never called by the view).
    void SetChangeFunction(void (*function)()) { mChangeFunction = function; }

    // ---- The rectangle: FramedView's, read through the frame ----

    // ---- The cards and the view's values ----
    // The cards lying on the table, in drawing order (the last on top).
    ItemRecordClass& GetCards();
    const ItemRecordClass& GetCards() const;
    // Zoom, tilt and pan live in the table settings, where the tool drags change them too. The
    // zoom reads within 0.5 to 7 and the angle within 0 to 80 whatever was stored.
    float GetZoomFactor() const;
    void SetZoomFactor(float zoom);
    float GetAngle() const;
    void SetAngle(float angle);
    float GetPanX() const;
    float GetPanY() const;
    void SetPan(float x, float y);
    bool GetIsTilted() const { return GetAngle() >= 1.0f; }
    // The last tilt the table had before it was laid flat.
    float GetSavedTilt() const { return mSavedTilt; }
    void SetSavedTilt(float angle) { mSavedTilt = angle; }
    float GetMouseTableX() const { return mMouseTableX; }
    float GetMouseTableY() const { return mMouseTableY; }
    bool GetIsMouseOnTable() const { return mIsMouseOnTable; }
    // The card size in size units; also stores it in table units (divided by 200), which the
    // game's card sizes follow from then on (game/CardSizing.h) until this view goes.
    void SetCardWidth(int width);
    void SetCardHeight(int height);
    int GetCardWidth() const { return mCardWidth; }
    int GetCardHeight() const { return mCardHeight; }
    float GetCardWidthUnits() const { return mCardWidthUnits; }
    float GetCardHeightUnits() const { return mCardHeightUnits; }
    float GetBackgroundScale() const { return mBackgroundScale; }
    void SetBackgroundScale(float scale) { mBackgroundScale = scale; }
    // The view's height divided by its width; 1 for an empty view.
    float GetAspect() const;
    int FindItemByGameId(int gameId) const;
    bool IsValidItemIndex(int i) const;
    int GetHoverId() const { return mHoverId; }
    int GetHoveredIndex() const { return FindItemByGameId(mHoverId); }
    // The game id of the card the last right press on the table fell on; -1 none.
    int GetMenuCardId() const { return mMenuCardId; }
    void SetMenuCardId(int gameId) { mMenuCardId = gameId; }
    bool GetIsButtonHeld() const { return mIsButtonHeld; }
    void SetIsButtonHeld(bool held) { mIsButtonHeld = held; }
    bool GetIsRectSelecting() const { return mIsRectSelecting; }
    bool GetIsQuickZoomed() const { return mIsQuickZoomed; }
    // True when the local player sees the table turned half around (an odd seat, unless the
    // plug-in seats everybody on one side).
    bool IsTableTurned() const;

    // ---- Drawing (TableDraw.cpp) ----
    // Sets the table's transform up, does the mode's work (0 draw, 1 position pick, 2 card pick,
    // both at window pixel (x, y)) and restores the window's pixel projection.
    void DrawTable(int mode, int x, int y);

    // ---- Picking and calibration (TablePicking.cpp) ----
    void UpdateHoverAt(int x, int y);
    void HoverFlat(int x, int y);
    void PickTablePosition(int x, int y);
    // Decodes a position pick pixel; false (out values untouched) off the table.
    static bool DecodePositionColour(int red, int green, int blue, float& x, float& y);
    // The pick code under a read pixel; -1 for the background.
    int DecodeCardColour(int red, int green, int blue) const;
    static int NearestLevel(int value, int count, const int* levels);
    // The nominal colour of pick code (0 to 999) into red, green, blue; false for other codes.
    bool PickColour(int code, float& red, float& green, float& blue) const;
    void DrawCalibrationPatches() const;
    // Measures the pick levels off the drawn patches. A display that cannot tell the probe reds
    // apart lays the table flat; a read that saw nothing changes nothing and the next motion tries
    // again, so the user's tilt is never lost to it.
    void ReadCalibration();
    bool GetIsCalibrated() const { return mIsCalibrated; }
    int GetPickLevel(int channel, int i) const;

    // ---- Input (TableInput.cpp) ----
    void AdjustByWheel(const SDL_MouseButtonEvent& event);
    void TiltFlatter();
    void TiltSteeper();
    void RunCounterKey(const SDL_KeyboardEvent& event);
    void ClickOnCard();
    void PickUpSelection();
    // The size of cards carried over the zone viewers.
    void SetCarriedZoneCardSize();
    void StartQuickZoom();
    void EndQuickZoom();
    // The click actions on a card that the screens bind: Shift toggles the card's selection when
    // bound, Alt (and a double click) and Ctrl run their callbacks.
    void SetClickCallbacks(bool shiftToggles, ClickCallback alt, ClickCallback ctrl)
    {
        mIsShiftClickBound = shiftToggles;
        mAltClick = alt;
        mCtrlClick = ctrl;
    }

    // ---- Placing (TablePlacing.cpp) ----
    float SnapToGrid(float value) const;
    // Puts a prepared card on the table: out of every view, then placed as PlaceItem does.
    void AddItem(ItemClass card);
    // Places a prepared card that is in no other view as the game lays it (game/TablePlacing.h),
    // then the elevations and the hover state.
    void PlaceItem(ItemClass card);
    void FindSpawnPosition(float& x, float& y) const;
    bool IsSpotTaken(float x, float y) const;
    // A new card in front of the local player (-3 a blank one), sent to the others; its game id.
    // -1 and nothing made when the table is full.
    int SpawnBlankCard() { return SpawnCard(-3); }
    int SpawnCard(int cardIndex);
    void RemovePlayersCards(int ownerId);
    void ResetElevations();
    // The legacy program's layer order: the cards by their y on the local player's screen,
    // descending for layer 1 and ascending for 2.
    void OrderCardsByLayer(int layer);
    void RequestTableCardImages();
    void UpdateHoverState();
    void UpdateHoverText(int gameId);
    // Elevation of each card from its stack level, in one pass over a grid of cells.
    void StackCards();

    // ---- Actions on the selected cards (TableActions.cpp); each returns the cards changed ----
    int TakeControlOfSelection();
    int MakeSelectionImmune();
    int ChangeCounterOnSelection(int kind);
    int RotateSelection(int rotation);
    int SetNoteOnSelection(int mode);
    int TurnOverSelection(int unused);
    int ToggleHoverOnSelection(int unused);
    int SetCounterOnSelection(int value, int colour);
    int ClearSelection();
    int TakeControlOfHovered();
    int MakeHoveredImmune();
    int ChangeCounterOnHovered(int kind);
    int RotateHovered(int rotation);
    int TurnOverHovered();
    int ToggleHoverOnHovered();
    // A left click with the card tool of kind on the hovered card.
    void ApplyCardTool(int kind);
    void DeselectAll();

    // ---- Marks and arrows (TableMarks.cpp); the marks are the game's ----
    void StartMarkLine();
    void CommitMarkLine();
    int GetNumTableMarks() const;
    void AimCardArrow();
    void DrawMarks() const;
    void DrawMarkArrow(float startX, float startY, float endX, float endY, const ColorClass& colour) const;
    void DrawMarkImage(float startX, float startY, float endX, float endY, const ColorClass& colour) const;

    // ---- Recent-change (peek) records, the game's ----
    // Number of used record entries.
    int GetNumMarks() const;
    void SetNumMarks(int count);
    // Record i's item id (-1 cleared) and calendar second; -1 for an invalid index.
    int GetMarkItemId(int i) const;
    int GetMarkTime(int i) const;
    // Sets record i's item id (-1 clears it); nothing for an invalid index.
    void SetMarkItemId(int i, int itemId);

private:
    friend class TableViewTestAccess;
    // The view's lower-left corner on the screen.
    int ScreenLeft() const { return GetScreenX(); }
    int ScreenBottom() const { return GetScreenY(); }
    // Whether (x, y) lies on the view shortened by one pixel; keeps the mouse-over state.
    bool RefreshMouseOver(int x, int y, bool fullRectangle);
    bool SetUpTransform(int mode);
    void RestoreTransform(int mode);
    void DrawBackground() const;
    void DrawGrid() const;
    void DrawStandingOpponents();
    void DrawStandingSeat(int seat, int firstFarSeat, int farSeats);
    void DrawCarriedOutlines() const;
    void DrawPositionQuads() const;
    // Draws every card (then the hovering ones again) in mode at (x, y).
    void StackAndDrawAll(int mode, int x, int y);
    // The order in which mode draws the cards: list indices far side first while cards stand on the
    // tilted table; empty for the list's own order.
    const std::vector<int>& DrawingOrder(int mode);
    void PressLeft(int x, int y);
    void ReleaseLeft();
    void PressMiddle(bool press);
    // For the single-card forms: the hovered card becomes the only selected one unless it is
    // selected; false for a spectator or without a hovered card.
    bool SelectHoveredAlone();
    // The frame shared by the selection operations: spectators change nothing; change is called
    // on each selected card from the last; changed cards are sent with code and the selection is
    // cleared outside a command chain.
    template <typename Change>
    int ChangeSelection(int code, Change change);

    void (*mChangeFunction)() = nullptr;
    bool mIsShiftClickBound = true;
    ClickCallback mAltClick = nullptr;
    ClickCallback mCtrlClick = nullptr;
    float mMouseTableX = 0.0f;
    float mMouseTableY = 0.0f;
    float mPressTableX = 0.0f;
    float mPressTableY = 0.0f;
    float mEye[3] = {0.0f, 0.0f, 2.0f};
    float mCentre[3] = {0.0f, 0.0f, 0.0f};
    float mUp[3] = {0.0f, 1.0f, 0.0f};
    float mSavedTilt = 0.0f;
    int64_t mLastClickTime = -1;
    int mMenuCardId = -1;
    int mPickLevels[3][kPickLevels] = {};
    float mPickColours[3][kPickLevels] = {};
    int mProbeLevels[3] = {0, 15, 30};
    float mProbeColours[3] = {0.0f, 15.0f / 255.0f, 30.0f / 255.0f};
    bool mIsCalibrated = false;
    float mLineStartX = 0.0f;
    float mLineStartY = 0.0f;
    float mLineEndX = 0.0f;
    float mLineEndY = 0.0f;
    int mPressedCardId = -1;
    bool mIsButtonHeld = false;
    float mDragStartX = 0.0f;
    float mDragStartY = 0.0f;
    bool mIsQuickZoomed = false;
    float mSavedPanX = 0.0f;
    float mSavedPanY = 0.0f;
    float mSavedZoom = 1.0f;
    bool mIsMouseOnTable = false;
    float mStandingScale = 1.0f;
    std::vector<int> mDrawingOrder;
    int mHoverId = -1;
    int mCardWidth = 46;
    int mCardHeight = 64;
    float mCardWidthUnits = 0.23f;
    float mCardHeightUnits = 0.32f;
    float mBackgroundScale = 1.0f;
    bool mIsRectSelecting = false;
    bool mIsRectSelectingShift = false;
    float mRectStartX = 0.0f;
    float mRectStartY = 0.0f;
    float mRectEndX = 0.0f;
    float mRectEndY = 0.0f;
    // The table's cards by place, for the nudge (cells of a grid step) and for the spawn place
    // (cells of a card and a step); the searches are const and keep them current.
    mutable CardSpotIndex mSpawnSpots;
};

// The table view of the state object; null before the screens build it.
TableViewportClass* GetTableView();
// The table view's height divided by its width, in pixels; 1 while there is no table view.
float GetTableViewAspect();
// True while the table is drawn tilted.
bool IsTableTilted();


// The card click actions: the card under the pointer turns to its next allowed rotation (with
// the card-rotate sound) / is turned over.
void RotateCardUnderPointerFunction();
void TurnOverCardUnderPointerFunction();
// The counter keys: Up and Down add and take away a counter of the plug-in's first counter colour
// with an add function, Right and Left of the second, through the plug-in's card functions (which
// act on the selected cards of every view).
void RunCounterKeyFunctions(SDLKey key);
