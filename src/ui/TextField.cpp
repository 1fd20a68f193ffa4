// TextFieldClass: the multi-line, read-only log widget and its lines.
#include "ui/TextField.h"

#include "core/Edition.h"
#include "core/FontKinds.h"
#include "core/State.h"
#include "screens/ScreenHelpers.h"

#include <cstdio>
#include <cstring>

// Keeps the log's lines in a deque, each entry holding its text as the record's name beside
// speaker, card, card-name position and time. AddLineWithCard makes room under the line limit,
// fills an entry, appends it through AppendLine and InsertLine, and then moves the top line if the
// view was at the end. The per-line getters all go through GetLine, which turns an invalid index
// into null. The follow rule rests on GetPageSize, and so on the current font.
TextFieldEntryClass::TextFieldEntryClass(const TextFieldEntryClass& other) : RecordClass()
{
    CopyFrom(other);
}

TextFieldEntryClass& TextFieldEntryClass::operator=(const TextFieldEntryClass& other)
{
    if (this != &other)
        CopyFrom(other);
    return *this;
}

// Shared by the copy constructor and the assignment operator. Neither copies the RecordClass part,
// so of the base only the name carries over, and a field added to the entry must be added here
// too.
void TextFieldEntryClass::CopyFrom(const TextFieldEntryClass& other)
{
    SetName(other.GetName());
    mPlayerId = other.mPlayerId;
    mCardId = other.mCardId;
    mTime = other.mTime;
    mPlaceCardNameBegin = other.mPlaceCardNameBegin;
}

void TextFieldEntryClass::Print()
{
    printf("GetData[%s\n", GetData());
    printf("GetPlayerId[%d\n", mPlayerId);
    printf("GetCardId[%d\n", mCardId);
    printf("GetTime[%d\n", mTime);
    printf("GetPlaceCardNameBegin[%d\n", mPlaceCardNameBegin);
}

TextFieldClass::TextFieldClass()
{
    SetObjectType(5);
}

TextFieldClass::~TextFieldClass() = default;

void TextFieldClass::Clear()
{
    mLines.clear();
}

void TextFieldClass::Print()
{
    printf("TextFieldClass::Print...#%d\n", GetNumEntries());
    for (TextFieldEntryClass& line : mLines)
    {
        line.Print();
        printf("\n");
    }
}

int TextFieldClass::GetNumEntries() const
{
    return static_cast<int>(mLines.size());
}

void TextFieldClass::AddLine(const char* text)
{
    AddLineWithCard(text, -1, -1, -1);
}

void TextFieldClass::AddLineWithCard(const char* text, int playerId, int cardId, int cardNamePos)
{
    int maximum = GetMaxNumEntries();
    if (maximum != -1)
    {
        if (kEarlierBuild)
        {
            // The earlier program starts its logs afresh instead of dropping the oldest line.
            if (GetNumEntries() >= maximum)
            {
                // Clearing must come before the note: AddLine re-enters this method and checks the
                // limit again. With a limit of 1000 the nested call finds 0 lines and simply
                // appends, so the log ends up with the note and the new line.
                mLines.clear();
                AddLine("NOTE: Tavvik text is being worked on, so the log will be reset every 1,000 lines.");
            }
        }
        else
        {
            // At 1000 lines with a limit of 1000 one line goes, and the append below restores
            // 1000. The loop drops several if the limit has shrunk since.
            while (!mLines.empty() && GetNumEntries() >= maximum)
                mLines.pop_front();
        }
    }

    TextFieldEntryClass entry;
    entry.SetData(text);
    entry.SetPlayerId(playerId);
    entry.SetTime(SecondsSinceMidnight());
    entry.SetCardId(cardId);
    entry.SetPlaceCardNameBegin(cardNamePos);
    AppendLine(entry);

    int count = GetNumEntries();
    int page = GetPageSize();
    if (page < count && mFirstVisibleLine + page == count - 1)
        ++mFirstVisibleLine;
}

int TextFieldClass::AppendLine(const TextFieldEntryClass& entry)
{
    return InsertLine(GetNumEntries(), entry);
}

int TextFieldClass::InsertLine(int position, const TextFieldEntryClass& entry)
{
    int count = GetNumEntries();
    if (position < 0 || position > count)
        return -1;
    if (position == 0)
        mLines.push_front(entry);
    else if (position == count)
        mLines.push_back(entry);
    else
    {
        // Only an insert between existing lines is held to the limit; at either end the caller has
        // to make room first, as AddLineWithCard does.
        int maximum = GetMaxNumEntries();
        if (maximum >= 0 && count >= maximum)
            return -1;
        mLines.insert(mLines.begin() + position, entry);
    }
    IncrementAddCount();
    return GetNumEntries() - 1;
}

void TextFieldClass::RemoveLine(int i)
{
    if (IsValidIndex(i))
        mLines.erase(mLines.begin() + i);
}

// The pointer leads into mLines, so it must not be kept across a removal, a Clear or an insert in
// the middle.
const TextFieldEntryClass* TextFieldClass::GetLine(int i) const
{
    return IsValidIndex(i) ? &mLines[static_cast<size_t>(i)] : nullptr;
}

const char* TextFieldClass::GetLineText(int i) const
{
    const TextFieldEntryClass* line = GetLine(i);
    return line != nullptr ? line->GetData() : nullptr;
}

int TextFieldClass::GetLineLength(int i) const
{
    const TextFieldEntryClass* line = GetLine(i);
    return line != nullptr ? static_cast<int>(strlen(line->GetData())) : 0;
}

int TextFieldClass::GetLinePlayerId(int i) const
{
    const TextFieldEntryClass* line = GetLine(i);
    return line != nullptr ? line->GetPlayerId() : -1;
}

int TextFieldClass::GetLineCardId(int i) const
{
    const TextFieldEntryClass* line = GetLine(i);
    return line != nullptr ? line->GetCardId() : -1;
}

int TextFieldClass::GetLineTime(int i) const
{
    const TextFieldEntryClass* line = GetLine(i);
    return line != nullptr ? line->GetTime() : -1;
}

int TextFieldClass::GetLineCardNameBegin(int i) const
{
    const TextFieldEntryClass* line = GetLine(i);
    return line != nullptr ? line->GetPlaceCardNameBegin() : -1;
}

int TextFieldClass::GetFontKind() const
{
    return gState != nullptr ? gState->GetTextFieldFont() : 1;
}

int TextFieldClass::GetLineHeight() const
{
    int kind = GetFontKind();
    if (!IsValidFontKind(kind))
        kind = 1;
    return GetFontHeight(kind) + 1;
}

int TextFieldClass::GetPageSize() const
{
    int lineHeight = GetLineHeight();
    // The 2 extra pixels let a nearly whole last line count: height 138 with line height 14 gives
    // 10 lines, not 9.
    return lineHeight != 0 ? (GetHeight() + 2) / lineHeight : 0;
}

void SetupTextField(TextFieldClass* field, ObjectClass* parent, int x, int y, int width, int height)
{
    if (field != nullptr)
        field->Setup(parent, x, y, width, height);
}
