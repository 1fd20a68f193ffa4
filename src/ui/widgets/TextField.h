// TextFieldClass: the multi-line, read-only log widget (game log, server log, plug-in log, message
// texts): its lines with speaker, card or link and time stamp, scrolling, drawing, hover and clicks.
#pragma once

#include "ui/widgets/Object.h"

#include <deque>
#include <string>

// One line of a text field. The text is the record's name.
class TextFieldEntryClass : public RecordClass
{
public:
    TextFieldEntryClass() = default;
    TextFieldEntryClass(const TextFieldEntryClass& other);
    TextFieldEntryClass& operator=(const TextFieldEntryClass& other);

    // Copies every field of other.
    void CopyFrom(const TextFieldEntryClass& other);

    // The line as written, without the card's name.
    const char* GetData() const { return GetName(); }
    void SetData(const char* text) { SetName(text); }
    // The speaker's player id; -1 for a system line.
    int GetPlayerId() const { return mPlayerId; }
    void SetPlayerId(int id) { mPlayerId = id; }
    // The speaker's name and palette colour as the game knew them when the line was added; a game
    // reuses player ids (the offline table after a game), so the line keeps who said it. A line
    // without them shows the speaker the game has under its player id now.
    bool GetHasSpeaker() const { return mHasSpeaker; }
    const std::string& GetSpeakerName() const { return mSpeakerName; }
    int GetSpeakerColor() const { return mSpeakerColor; }
    void SetSpeaker(const std::string& name, int color)
    {
        mHasSpeaker = true;
        mSpeakerName = name;
        mSpeakerColor = color;
    }
    // A card index (0 or more), -1 none, -3 a spawned card, other negatives a link of -id characters.
    int GetCardId() const { return mCardId; }
    void SetCardId(int id) { mCardId = id; }
    // Seconds since midnight when the line was added; -1 none.
    int GetTime() const { return mTime; }
    void SetTime(int time) { mTime = time; }
    // Where in the text the card's name (or the link) begins; -1 none.
    int GetPlaceCardNameBegin() const { return mPlaceCardNameBegin; }
    void SetPlaceCardNameBegin(int position) { mPlaceCardNameBegin = position; }

    // Writes the five fields to standard output, one a line.
    void Print() override;

private:
    int mPlayerId = -1;
    int mCardId = -1;
    int mTime = -1;
    int mPlaceCardNameBegin = -1;
    bool mHasSpeaker = false;
    std::string mSpeakerName;
    int mSpeakerColor = 0;
};

// What the ids a line carries mean, as the program that owns the logs tells every field: the name
// of card cardId ("" for none), what the pointer resting on a card's name does, and the name and
// palette colour of player playerId (false for no such player). Any may be null: a card then has
// no name, and a line's id no player.
struct TextFieldLinks
{
    std::string (*cardName)(int cardId) = nullptr;
    void (*cardPointed)(int cardId) = nullptr;
    bool (*findPlayer)(int playerId, std::string& name, int& color) = nullptr;
};

class TextFieldClass : public ObjectClass
{
public:
    // The game and server logs keep this many lines.
    static constexpr int kLogLineLimit = 1000;

    static void SetLinks(const TextFieldLinks& links);

    // No lines, top line 0, time stamps, paragraph mode and links off, background on.
    TextFieldClass();
    ~TextFieldClass() override;

    // Places the field in its parent.
    void Setup(ObjectClass* parent, int x, int y, int width, int height) override
    {
        PlaceInParent(parent, x, y, width, height);
    }

    // Draws the background, the visible lines (or the wrapped paragraph) and the outline.
    void Draw() override;
    // The whole rectangle when the background is painted.
    void AddOpaqueRects(std::vector<PixelRect>& covers) const override;
    // The box with the body's colour when the background is painted.
    void OfferFlatBody(FlatBody& largest) const override;
    // Up, Down, Page Up, Page Down, Home and End scroll while the pointer is over the field.
    void OnKeyDown(const SDL_KeyboardEvent& event, int x, int y) override;
    // Hover: shows the card named in the line under the pointer and the field's tooltip.
    void OnMouseMotion(int x, int y) override;
    // A press calls the click callback; the right button toggles the time stamps of the logs, the
    // left button opens a web link under the pointer.
    void OnMouseButton(const SDL_MouseButtonEvent& event, int x, int y) override;
    // The wheel scrolls a line while the pointer is over the field.
    void OnMouseWheel(const SDL_MouseButtonEvent& event, int x, int y) override;
    // Scrolls by kind a line or a page, to the top or the bottom, or to position (kScrollSet: the
    // scroll callback runs). Other kinds do nothing.
    void Scroll(int kind, int position) override;
    // Wheel down scrolls a line down, wheel up a line up.
    void ScrollByWheel(const SDL_MouseButtonEvent& event);

    // Removes every line; the first visible line stays.
    void Clear() override;
    // Writes the line count and every line to standard output.
    void Print() override;
    // Number of lines.
    int GetNumEntries() const override;

    // AddLineWithCard with no speaker, no card and no card-name position.
    void AddLine(const char* text);
    // Adds a line at the end, stamped with the time of day. With a line limit set, the oldest
    // lines make room first. A view that showed the last line keeps following the end, whatever
    // its font and height become.
    void AddLineWithCard(const char* text, int playerId, int cardId, int cardNamePos);
    // The last line keeps name and color as its speaker's (TextFieldEntryClass::SetSpeaker).
    void SetLastLineSpeaker(const std::string& name, int color);
    // InsertLine at the end.
    int AppendLine(const TextFieldEntryClass& entry);
    // Inserts a copy of entry before position (0 to the line count). Returns the new line count
    // minus 1; -1 for a position out of range, or inside the list when the limit is reached.
    int InsertLine(int position, const TextFieldEntryClass& entry);
    // Removes line i; nothing for an invalid index.
    void RemoveLine(int i);
    // Replaces every line by text word-wrapped to the field's width; blanks at the line ends are
    // dropped. An empty text gives no line.
    void SetText(const char* text) override;
    void SetText(const std::string& text) override { SetText(text.c_str()); }
    // Writes every line (with its time stamp when shown, with the card's name put in) to the file at
    // path, replacing it; nothing when the field is empty or the file cannot be written.
    void SaveToTextFile(const char* path) const;

    // Line i; null for an invalid index.
    const TextFieldEntryClass* GetLine(int i) const;
    // Line i's fields; for an invalid index null, 0 and -1 respectively.
    const char* GetLineText(int i) const;
    int GetLineLength(int i) const;
    int GetLinePlayerId(int i) const;
    int GetLineCardId(int i) const;
    int GetLineTime(int i) const;
    int GetLineCardNameBegin(int i) const;

    // The index of the line drawn at the top.
    int GetFirstVisibleLine() const { return mFirstVisibleLine; }
    // Shows line at the top; the view follows the end from then on only when that shows the last line.
    void SetFirstVisibleLine(int line);
    // How many whole lines the field's height shows: (height + 2) / line height.
    int GetPageSize() const;
    // Line height: the height of the field's font plus 1 (12 in the legacy program).
    int GetLineHeight() const;
    // The field's font: the user's log font setting (TEXTFIELDFONT) for the game and server logs,
    // the field's own font kind for every other box.
    int GetFontKind() const override;
    // Makes the field a log that takes the user's log font.
    void SetUsesLogFont(bool on) { mUsesLogFont = on; }
    // True when the time stamps show: the field's flag and the user's setting are both on.
    bool IsShowingTimeStamps() const;
    // "[H:MM:SS]" of line i's time.
    std::string GetTimeStampText(int i) const;
    // Line i as it reads on screen, without the time stamp: a card line gets the card's name (or
    // "a spawned card") put in at its card-name position.
    std::string GetDisplayText(int i) const;
    // Where line i's web link starts, and the link into link; -1 when it has none. The position and
    // the length of an explicit link are held within the text.
    int FindLineLink(int i, std::string& link) const;
    // The row under window height y counted from the top line shown; -1 past the lines.
    int GetRowAtY(int y) const;

    bool GetShowsTimeStamps() const { return mShowsTimeStamps; }
    void SetShowsTimeStamps(bool on) { mShowsTimeStamps = on; }
    bool GetWrapsFirstLine() const { return mWrapsFirstLine; }
    void SetWrapsFirstLine(bool on) { mWrapsFirstLine = on; }
    bool GetDrawsBackground() const { return mDrawsBackground; }
    void SetDrawsBackground(bool on) { mDrawsBackground = on; }
    bool GetLinksEnabled() const { return mLinksEnabled; }
    void SetLinksEnabled(bool on) { mLinksEnabled = on; }
    // Called when the position is set directly.
    void SetPositionCallback(void (*callback)()) { mPositionCallback = callback; }
    // Called on every button press inside the field.
    void SetClickCallback(void (*callback)()) { mClickCallback = callback; }

private:
    // Scroll's moves, for count lines and a page of page lines.
    void ScrollBy(int kind, int position, int count, int page);
    // Pulls the first visible line back so that a page of rows lines fills the field; a view that
    // follows the end shows the last page.
    void ClampFirstVisibleLine(int rows);
    // Updates the mouse-over flag for the pointer at (x, y), with a redraw on a change.
    void UpdateMouseOver(int x, int y);
    // The background's colour as the pointer's hover shows it.
    ColorClass GetBodyColor() const;
    void DrawParagraph(int fontKind, int lineHeight, const ColorClass& textColor);
    void DrawLines(int fontKind, int lineHeight, const ColorClass& textColor);

    std::deque<TextFieldEntryClass> mLines;
    int mFirstVisibleLine = 0;
    bool mShowsTimeStamps = false;
    bool mWrapsFirstLine = false;
    bool mDrawsBackground = true;
    bool mLinksEnabled = false;
    bool mUsesLogFont = false;
    // The view shows the last line and keeps showing it as lines come and its page changes; a
    // scroll away from the end clears it, one back to the end sets it.
    bool mFollowsEnd = true;
    void (*mPositionCallback)() = nullptr;
    void (*mClickCallback)() = nullptr;
};

// Places a text field in its parent.
void SetupTextField(TextFieldClass* field, ObjectClass* parent, int x, int y, int width, int height);
