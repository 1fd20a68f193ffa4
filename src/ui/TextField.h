// TextFieldClass: the multi-line, read-only log widget (game log, server log, plug-in log, message
// texts). So far its lines: text, speaker, card and card-name position, time stamp, the line limit
// and the follow-the-end rule; drawing, scrolling and input arrive with the widget set.
#pragma once

#include "ui/Object.h"

#include <deque>
#include <string>

// One line of a text field. The text is the record's name.
class TextFieldEntryClass : public RecordClass
{
public:
    TextFieldEntryClass() = default;
    TextFieldEntryClass(const TextFieldEntryClass& other);
    TextFieldEntryClass& operator=(const TextFieldEntryClass& other);

    // Copies all five fields of other.
    void CopyFrom(const TextFieldEntryClass& other);

    // The line as written, without the card's name.
    const char* GetData() const { return GetName(); }
    void SetData(const char* text) { SetName(text); }
    // The speaker's player id; -1 for a system line.
    int GetPlayerId() const { return mPlayerId; }
    void SetPlayerId(int id) { mPlayerId = id; }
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
};

class TextFieldClass : public ObjectClass
{
public:
    // The game and server logs keep this many lines.
    static constexpr int kLogLineLimit = 1000;

    // No lines, top line 0, time stamps, paragraph mode and links off, background on.
    TextFieldClass();
    ~TextFieldClass() override;

    // Places the field in its parent.
    void Setup(ObjectClass* parent, int x, int y, int width, int height) override
    {
        PlaceInParent(parent, x, y, width, height);
    }

    // Removes every line; the first visible line stays.
    void Clear() override;
    // Writes the line count and every line to standard output.
    void Print() override;
    // Number of lines.
    int GetNumEntries() const override;

    // AddLineWithCard with no speaker, no card and no card-name position.
    void AddLine(const char* text);
    // Adds a line at the end, stamped with the time of day. With a line limit set, the oldest
    // lines make room first. A view that showed the last line keeps following the end.
    void AddLineWithCard(const char* text, int playerId, int cardId, int cardNamePos);
    // InsertLine at the end.
    int AppendLine(const TextFieldEntryClass& entry);
    // Inserts a copy of entry before position (0 to the line count). Returns the new line count
    // minus 1; -1 for a position out of range, or inside the list when the limit is reached.
    int InsertLine(int position, const TextFieldEntryClass& entry);
    // Removes line i; nothing for an invalid index.
    void RemoveLine(int i);

    // Line i's fields; for an invalid index null, 0 and -1 respectively.
    const char* GetLineText(int i) const;
    int GetLineLength(int i) const;
    int GetLinePlayerId(int i) const;
    int GetLineCardId(int i) const;
    int GetLineTime(int i) const;
    int GetLineCardNameBegin(int i) const;

    // The index of the line drawn at the top.
    int GetFirstVisibleLine() const { return mFirstVisibleLine; }
    void SetFirstVisibleLine(int line) { mFirstVisibleLine = line; }
    // How many whole lines the field's height shows: (height + 2) / line height.
    int GetPageSize() const;
    // Line height: the height of the field's font plus 1.
    int GetLineHeight() const;
    // The field's font: the state's text-field font setting.
    int GetFontKind() const;

    bool GetShowsTimeStamps() const { return mShowsTimeStamps; }
    void SetShowsTimeStamps(bool on) { mShowsTimeStamps = on; }
    bool GetWrapsFirstLine() const { return mWrapsFirstLine; }
    void SetWrapsFirstLine(bool on) { mWrapsFirstLine = on; }
    bool GetDrawsBackground() const { return mDrawsBackground; }
    void SetDrawsBackground(bool on) { mDrawsBackground = on; }
    bool GetLinksEnabled() const { return mLinksEnabled; }
    void SetLinksEnabled(bool on) { mLinksEnabled = on; }
    // Called when the position is set directly.
    void SetScrollCallback(void (*callback)()) { mScrollCallback = callback; }
    // Called on every button press inside the field.
    void SetClickCallback(void (*callback)()) { mClickCallback = callback; }

private:
    const TextFieldEntryClass* GetLine(int i) const;

    std::deque<TextFieldEntryClass> mLines;
    int mFirstVisibleLine = 0;
    bool mShowsTimeStamps = false;
    bool mWrapsFirstLine = false;
    bool mDrawsBackground = true;
    bool mLinksEnabled = false;
    void (*mScrollCallback)() = nullptr;
    void (*mClickCallback)() = nullptr;
};

// Places a text field in its parent.
void SetupTextField(TextFieldClass* field, ObjectClass* parent, int x, int y, int width, int height);
