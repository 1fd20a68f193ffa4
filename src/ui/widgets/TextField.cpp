// TextFieldClass: the multi-line, read-only log widget and its lines.
#include "ui/widgets/TextField.h"

#include "core/DateText.h"
#include "core/EditionTraits.h"
#include "core/Files.h"
#include "core/FontKinds.h"
#include "core/NumberText.h"
#include "core/OpenableLinks.h"
#include "core/State.h"
#include "core/TextHelpers.h"
#include "platform/Launch.h"
#include "ui/draw/Draw.h"
#include "ui/draw/Frame.h"
#include "ui/draw/Redraw.h"
#include "ui/draw/Skin.h"
#include "ui/WidgetLegacyOverrides.h"

#include <SDL/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

// The card id of a spawned card, whose line reads "a spawned card".
constexpr int kSpawnedCardId = -3;
constexpr const char* kSpawnedCardText = "a spawned card";

// The card id doubles as the kind of the line: 0 and up is a card, -3 the spawned card, -1 plain
// text, and other negative values give the length of an explicit link, as FindLineLink reads them.
bool IsCardLine(int cardId)
{
    return cardId >= 0 || cardId == kSpawnedCardId;
}

// One set of callbacks serves all text fields, so SetLinks changes them for every log at once. A
// callback may be null, and the code here tests it before calling.
TextFieldLinks gLinks;

// The name a card line shows: the card's name as the links tell it, "a spawned card", or "".
std::string CardNameOf(int cardId)
{
    // The spawned card is tested first because its id is negative and the next check would give it
    // an empty name.
    if (cardId == kSpawnedCardId)
        return kSpawnedCardText;
    if (cardId < 0 || gLinks.cardName == nullptr)
        return "";
    return gLinks.cardName(cardId);
}

// A card-name position held within the text; a line without one puts the name in front.
size_t ClampedPosition(int position, const std::string& text)
{
    // Negative values must go before the cast, which would turn them into huge positions. Past the
    // end the text size wins: position 20 in a text of 12 characters gives 12, so the name lands
    // at the end.
    if (position < 0)
        return 0;
    return std::min(static_cast<size_t>(position), text.size());
}

// Other players' lines carry links: only web and ftp addresses go to the desktop's opener.
bool IsOpenableLink(const std::string& link)
{
    return StartsWithNoCase(link, "http://") || StartsWithNoCase(link, "https://") || StartsWithNoCase(link, "ftp://");
}

}  // namespace

void TextFieldClass::SetLinks(const TextFieldLinks& links)
{
    gLinks = links;
}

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

// Copy construction and assignment both go through here and the base is not copied by itself, so a
// field added to the entry must be added here too or copies will lose it.
void TextFieldEntryClass::CopyFrom(const TextFieldEntryClass& other)
{
    SetName(other.GetName());
    mPlayerId = other.mPlayerId;
    mCardId = other.mCardId;
    mTime = other.mTime;
    mPlaceCardNameBegin = other.mPlaceCardNameBegin;
    mHasSpeaker = other.mHasSpeaker;
    mSpeakerName = other.mSpeakerName;
    mSpeakerColor = other.mSpeakerColor;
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
    // The first visible line is not reset here; the clamp run by the next added line or the next
    // drawing puts it at 0 while the log fits on a page.
    mLines.clear();
    // An empty log stands at its end: the lines that come next show.
    mFollowsEnd = true;
}

void TextFieldClass::Print()
{
    printf("TextFieldClass::Print...#%d\n", GetNumEntries());
    for (TextFieldEntryClass& line : mLines) {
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
    // The three -1 values mean no player, no card and no place for a card name.
    AddLineWithCard(text, -1, -1, -1);
}

// Makes room first, then appends the stamped line and moves the view along if it stood at the end.
// The order matters: the view is worked out from the count that includes the new line.
void TextFieldClass::AddLineWithCard(const char* text, int playerId, int cardId, int cardNamePos)
{
    int maximum = GetMaxNumEntries();
    if (maximum != -1) {
        // With a reset note, a full log is emptied and restarted with the note. The nested AddLine
        // finds an empty log, so with a maximum above 0 it does not come back into this branch.
        if (const char* note = GetWidgetLegacyOverrides().logResetNote) {
            if (GetNumEntries() >= maximum) {
                mLines.clear();
                AddLine(note);
            }
        } else {
            // Without a note the oldest lines give way: at a maximum of 100 with 100 lines, one is
            // dropped and the new line brings the count back to 100.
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

    const int count = GetNumEntries();
    const int page = GetPageSize();
    // True when the view ended at the last line before this one was added. With a page of 10 and
    // 20 lines the view starts at 10; the count becomes 21, 10 + 10 equals 20, and the view moves
    // to 11.
    if (page < count && mFirstVisibleLine + page == count - 1)
        ++mFirstVisibleLine;
    // The step above moves the view by one line at most. A log that follows its end is set
    // straight to the last page here, also after its page size has changed.
    if (mFollowsEnd)
        ClampFirstVisibleLine(page);
}

int TextFieldClass::AppendLine(const TextFieldEntryClass& entry)
{
    return InsertLine(GetNumEntries(), entry);
}

int TextFieldClass::InsertLine(int position, const TextFieldEntryClass& entry)
{
    return InsertRecordEntryAt(*this, mLines, position, entry);
}

// Marks the newest line, so it must be called after the line is added and before the next one
// arrives. A speaker stored this way spares DrawLines the lookup by player id; an empty log
// ignores the call.
void TextFieldClass::SetLastLineSpeaker(const std::string& name, int color)
{
    if (!mLines.empty())
        mLines.back().SetSpeaker(name, color);
}

void TextFieldClass::RemoveLine(int i)
{
    // Later lines move down one index. The view and the selection are not adjusted here; the next
    // clamp corrects a view that now starts too far down.
    if (IsValidIndex(i))
        mLines.erase(mLines.begin() + i);
}

// The pointer leads into the log's own storage, so it must not be kept across calls that add or
// remove lines. The getters below rely on the null for an index out of range.
const TextFieldEntryClass* TextFieldClass::GetLine(int i) const
{
    return IsValidIndex(i) ? &mLines[static_cast<size_t>(i)] : nullptr;
}

// This is the stored text, without the card name that GetDisplayText puts in; link and name
// positions count in it.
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
    // A bad index gives the same -1 as a line without a player, so a caller that must tell them
    // apart has to check the index itself.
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
    // A fixed font of 0 counts as set; only a negative value leaves the choice to the log font
    // setting or the widget's own font.
    if (const int fixed = GetEditionTraits().listFont; fixed >= 0)
        return fixed;
    return mUsesLogFont ? gState->GetTextFieldFont() : ObjectClass::GetFontKind();
}

int TextFieldClass::GetLineHeight() const
{
    if (const int fixed = GetEditionTraits().listLineHeight; fixed > 0)
        return fixed;
    int kind = GetFontKind();
    // Draw falls back to the same font kind 1, which keeps the row height in step with the letters
    // drawn.
    if (!IsValidFontKind(kind))
        kind = 1;
    return GetFontHeight(kind) + 1;
}

void TextFieldClass::SetFirstVisibleLine(int line)
{
    mFirstVisibleLine = line;
    mFollowsEnd = line + GetPageSize() >= GetNumEntries();
}

int TextFieldClass::GetPageSize() const
{
    int lineHeight = GetLineHeight();
    // The 2 matches the offset DrawLines gives its baselines: a height of 118 with rows of 12
    // gives 120 / 12 = 10 rows. A line height of 0 would divide by zero, so it counts as no rows.
    return lineHeight != 0 ? (GetHeight() + 2) / lineHeight : 0;
}

bool TextFieldClass::IsShowingTimeStamps() const
{
    // The field's own flag only permits stamps; the shared display setting, which a right click
    // toggles, turns them on and off.
    return mShowsTimeStamps && gState->GetDisplaySettings().isShowingTimeStamps;
}

std::string TextFieldClass::GetTimeStampText(int i) const
{
    char buffer[16];
    FormatElapsedTime(GetLineTime(i), buffer);
    return std::string("[") + buffer + "]";
}

std::string TextFieldClass::GetDisplayText(int i) const
{
    const TextFieldEntryClass* line = GetLine(i);
    if (line == nullptr)
        return "";
    std::string text = line->GetData();
    if (!IsCardLine(line->GetCardId()))
        return text;
    // For the text "He plays ." and position 9 the name goes between "He plays " and the full
    // stop. A missing position puts it in front.
    const size_t at = ClampedPosition(line->GetPlaceCardNameBegin(), text);
    return text.substr(0, at) + CardNameOf(line->GetCardId()) + text.substr(at);
}

// Returns where the link starts in the stored text, or -1, and fills link. Plain lines are
// searched for an address, card lines have none, and the remaining negative ids mark an explicit
// link by position and length.
int TextFieldClass::FindLineLink(int i, std::string& link) const
{
    const TextFieldEntryClass* line = GetLine(i);
    if (line == nullptr)
        return -1;
    const std::string text = line->GetData();
    const int cardId = line->GetCardId();
    if (cardId == -1)
        return FindLinkInText(link, text.c_str());
    // Ids -1 and -3 have meanings of their own, so an explicit link of one or three characters
    // cannot be expressed by its length.
    if (cardId >= -1 || cardId == kSpawnedCardId)
        return -1;
    // An explicit link: -cardId characters from the card-name position, within the text.
    const size_t start = ClampedPosition(line->GetPlaceCardNameBegin(), text);
    // Widening before the negation keeps the smallest int from overflowing. With id -10, start 4
    // and a text of 12 characters, the length is the smaller of 10 and 8, so the link ends with
    // the text.
    const size_t length = std::min(static_cast<size_t>(-static_cast<int64_t>(cardId)), text.size() - start);
    link = text.substr(start, length);
    return static_cast<int>(start);
}

int TextFieldClass::GetRowAtY(int y) const
{
    const int lineHeight = GetLineHeight();
    // Row 0 lies at the edge with the greatest y, as in DrawLines, and rows count toward smaller
    // y. With screen y 100, height 118 and rows of 12, y 218 gives 1 / 12 = 0 and y 206 gives 13 /
    // 12 = 1.
    const int row = lineHeight != 0 ? (GetScreenY() + GetHeight() - y + 1) / lineHeight : 0;
    // The result counts from the top of the page, but it is held against the whole log, so callers
    // must add the first visible line and check the sum again.
    return row >= GetNumEntries() ? -1 : row;
}

void TextFieldClass::ClampFirstVisibleLine(int rows)
{
    const int count = GetNumEntries();
    if (count > rows) {
        // The view may start no later than the last full page: with 50 lines and 10 rows, anything
        // from 40 up becomes 40, and a log that follows its end goes there from anywhere. The test
        // after it catches negative starts.
        if (count - mFirstVisibleLine <= rows || mFollowsEnd)
            mFirstVisibleLine = count - rows;
        if (mFirstVisibleLine < 0)
            mFirstVisibleLine = 0;
    } else
        mFirstVisibleLine = 0;
}

void TextFieldClass::UpdateMouseOver(int x, int y)
{
    const bool over = IsPointInRect(x, y, GetScreenX(), GetScreenY(), GetWidth(), GetHeight());
    if (over != GetIsMouseOver()) {
        SetIsMouseOver(over);
        SetNeedsRedraw();
    }
}

// ---- Scrolling ----

void TextFieldClass::Scroll(int kind, int position)
{
    const int count = GetNumEntries();
    const int page = GetPageSize();
    const int before = mFirstVisibleLine;
    ScrollBy(kind, position, count, page);
    // A scroll that moves nothing leaves the follow flag as it was, so a step up in a log already
    // at its top does not change it. Going to the bottom counts even from there, since it asks for
    // the newest lines.
    if (mFirstVisibleLine != before || kind == kScrollBottom)
        mFollowsEnd = mFirstVisibleLine + page >= count;
}

void TextFieldClass::ScrollBy(int kind, int position, int count, int page)
{
    switch (kind) {
    case kScrollRowDown:
    case kScrollRowUp:
        // The step is limited by the line count, not by the last full page; ClampFirstVisibleLine
        // brings the view back before lines are drawn or pointed at.
        if (kind == kScrollRowDown && mFirstVisibleLine < count) {
            ++mFirstVisibleLine;
            if (GetSelectedIndex() != -1)
                DecrementCounter();
        } else if (kind == kScrollRowUp && mFirstVisibleLine > 0) {
            --mFirstVisibleLine;
            if (GetSelectedIndex() != -1)
                IncrementCounter();
        } else
            return;
        // The selected index counts rows on the page, so it moves against the view to stay with
        // its line, and it is dropped once the line has left the page.
        if (GetSelectedIndex() + 1 > page || !IsSelectedIndexValid())
            SetSelectedIndex(-1);
        SetNeedsRedraw();
        break;
    case kScrollPageUp:
        mFirstVisibleLine = std::max(mFirstVisibleLine - page, 0);
        SetNeedsRedraw();
        break;
    case kScrollPageDown:
        // With 50 lines and a page of 10, a view at 35 goes to 45 and the clamp before drawing
        // makes it 40; from 45 the else branch gives 40 directly. A log shorter than a page ends
        // at 0.
        if (mFirstVisibleLine + page <= count)
            mFirstVisibleLine += page;
        else
            mFirstVisibleLine = std::max(count - page, 0);
        SetSelectedIndex(-1);
        SetNeedsRedraw();
        break;
    case kScrollTop:
        if (mFirstVisibleLine != 0) {
            mFirstVisibleLine = 0;
            SetNeedsRedraw();
        }
        SetSelectedIndex(-1);
        break;
    case kScrollBottom:
        mFirstVisibleLine = std::max(count - page, 0);
        SetSelectedIndex(-1);
        SetNeedsRedraw();
        break;
    case kScrollSet:
        // Returning here also keeps the position callback from running for a position already
        // shown. The other kinds of scrolling do not call it.
        if (position == mFirstVisibleLine)
            return;
        mFirstVisibleLine = std::max(position, 0);
        if (mPositionCallback != nullptr)
            mPositionCallback();
        SetNeedsRedraw();
        break;
    default:
        break;
    }
}

void TextFieldClass::ScrollByWheel(const SDL_MouseButtonEvent& event)
{
    // Wheel turns arrive as button events, so the direction is read from the button; other buttons
    // scroll nothing.
    if (event.button == SDL_BUTTON_WHEELDOWN)
        Scroll(kScrollRowDown, 0);
    else if (event.button == SDL_BUTTON_WHEELUP)
        Scroll(kScrollRowUp, 0);
}

// ---- Input ----

void TextFieldClass::OnKeyDown(const SDL_KeyboardEvent& event, int x, int y)
{
    if (event.type != SDL_KEYDOWN || !GetIsMouseOver())
        return;
    // 0 stands for a key that does not scroll, so keys reach Scroll only with a kind other than 0.
    const int kind = ScrollKindOfKey(event.keysym.sym);
    if (kind == 0)
        return;
    Scroll(kind, 0);
    if (kind == kScrollTop || kind == kScrollBottom)
        SetNeedsRedraw();
}

void TextFieldClass::OnMouseWheel(const SDL_MouseButtonEvent& event, int x, int y)
{
    if (!GetIsEnabled() || GetWidth() <= 0 || GetHeight() <= 0 || !IsVisible())
        return;
    UpdateMouseOver(x, y);
    if (GetIsMouseOver())
        ScrollByWheel(event);
}

void TextFieldClass::OnMouseMotion(int x, int y)
{
    bool over = false;
    // While a mouse button is held the field counts as not pointed at, so the hover colours, card
    // previews and help text stop during a drag.
    if (IsVisible() && !gState->GetIsMouseDown())
        over = IsPointInRect(x, y, GetScreenX(), GetScreenY(), GetWidth(), GetHeight());
    if (over != GetIsMouseOver()) {
        SetIsMouseOver(over);
        SetNeedsRedraw();
    }

    if (GetIsMouseOver() && GetWidth() > 0 && GetHeight() > 0 && IsVisible()) {
        // The view must be clamped before the pointer's row is added to it, or the row could name
        // another line than the one drawn there.
        ClampFirstVisibleLine(GetPageSize());
        const int rowOnPage = GetRowAtY(y);
        const int row = mFirstVisibleLine + rowOnPage;
        const TextFieldEntryClass* line = rowOnPage >= 0 ? GetLine(row) : nullptr;
        if (line != nullptr && IsCardLine(line->GetCardId())) {
            const int font = GetFontKind();
            const int cardId = line->GetCardId();
            const std::string text = line->GetData();
            // Very long lines are not measured: the name is then looked for at the start.
            int prefixWidth = 0;
            if (text.size() < 750)
                prefixWidth =
                    GetTextWidthInFont(font, text.substr(0, ClampedPosition(line->GetPlaceCardNameBegin(), text)));
            const int nameWidth = GetTextWidthInFont(font, CardNameOf(cardId));
            // Pointing anywhere on a card's row reports the card; the preview below needs the
            // pointer on the name itself.
            if (gLinks.cardPointed != nullptr)
                gLinks.cardPointed(cardId);
            int px = x;
            if (IsShowingTimeStamps())
                px -= GetTextWidthInFont(font, GetTimeStampText(row));
            const int left = GetScreenX() + prefixWidth + 3;
            // The text is drawn 3 units in from the edge: at screen x 100 with 40 of text before a
            // name 60 wide, the name takes 143 to 203. The check against the current preview keeps
            // each small motion from showing it again.
            if (px >= left && px <= left + nameWidth && cardId != gState->GetPreviewCardIndex()) {
                ShowCardPreview(cardId);
                SetNeedsRedraw();
            }
        }
    }

    if (over)
        gState->SetToolTipText(GetName());
}

void TextFieldClass::OnMouseButton(const SDL_MouseButtonEvent& event, int x, int y)
{
    UpdateMouseOver(x, y);
    if (!GetIsMouseOver() || event.type != SDL_MOUSEBUTTONDOWN)
        return;
    // Runs for a press of whichever button, before the code looks at which one it was.
    if (mClickCallback != nullptr)
        mClickCallback();

    if (event.button == SDL_BUTTON_RIGHT) {
        // One setting serves the game and the server log alike.
        gState->GetDisplaySettings().isShowingTimeStamps = !gState->GetDisplaySettings().isShowingTimeStamps;
        SetNeedsRedraw();
        return;
    }
    if (event.button != SDL_BUTTON_LEFT || !mLinksEnabled || !GetWidgetLegacyOverrides().logLinks)
        return;

    const int rowOnPage = GetRowAtY(y);
    // The view is not clamped on this path, so the index is checked here; past this point
    // GetLineText cannot give null, which a std::string must not be built from.
    if (rowOnPage < 0 || mFirstVisibleLine < 0 || !IsValidIndex(mFirstVisibleLine + rowOnPage))
        return;
    const int row = mFirstVisibleLine + rowOnPage;
    std::string link;
    const int start = FindLineLink(row, link);
    if (start < 0 || link.empty())
        return;
    const int font = GetFontKind();
    const std::string text = GetLineText(row);
    const int prefixWidth = GetTextWidthInFont(font, text.substr(0, static_cast<size_t>(start)));
    const int linkWidth = GetTextWidthInFont(font, link);
    int px = x - GetScreenX();
    if (IsShowingTimeStamps())
        px -= GetTextWidthInFont(font, GetTimeStampText(row));
    // The position is taken from the field's edge, and the 3 units of text inset are added at the
    // far end only: with 40 of text before a link 80 wide, 40 to 123 counts as a hit.
    if (px < prefixWidth || px > prefixWidth + linkWidth + 3)
        return;
    // An explicit link (a rule book or plug-in file, perhaps a peer's) opens only a web page or a
    // file of the plug-in's folder.
    const TextFieldEntryClass* entry = GetLine(row);
    if (entry != nullptr && entry->GetCardId() < -1 && entry->GetCardId() != kSpawnedCardId) {
        if (IsOpenableLinkTarget(link))
            OpenFileOrUrl(link.c_str());
        // Explicit links end here whether or not they were opened, so they never reach the rule
        // for addresses found in plain text.
        return;
    }
    // An address found without its scheme gets one here, because IsOpenableLink would refuse it
    // otherwise. The link is known not to be empty, so its first character exists.
    if (link[0] == 'w' || link[0] == '.')
        link = "http://" + link;
    if (IsOpenableLink(link))
        OpenFileOrUrl(link.c_str());
}

// ---- Wrapped text and saving ----

void TextFieldClass::SetText(const char* text)
{
    Clear();
    std::string rest = text != nullptr ? text : "";
    const int font = GetFontKind();
    const int maximum = GetMaxNumEntries();
    while (!rest.empty()) {
        // Stopping at the maximum keeps AddLine from dropping or resetting the first lines of the
        // text to make room for later ones.
        if (maximum != -1 && GetNumEntries() >= maximum)
            break;
        TrimLeadingWhitespace(rest);
        TrimTrailingWhitespace(rest);
        // A field narrower than one character still takes one a line.
        const int fits = std::max(CountCharactersThatFit(font, GetWidth() - 2, rest), 1);
        std::string piece = rest.substr(0, static_cast<size_t>(fits));
        // The remainder fits, so it is the last line. A text of blanks only is empty after
        // trimming, ends up here and adds one empty line.
        if (piece.size() == rest.size()) {
            AddLine(piece.c_str());
            break;
        }
        // Breaks at the last blank that fits: "red green blue" with room for 11 characters gives
        // "red green b", cut back to "red green". A word with no blank to break at is cut where
        // the room ends.
        const int blank = FindLastBlank(piece);
        if (blank > 0)
            piece.resize(static_cast<size_t>(blank));
        // The remainder is shortened before the piece is trimmed; afterwards the piece could be
        // shorter than the text it was taken from, and characters would come twice.
        rest.erase(0, piece.size());
        TrimLeadingWhitespace(piece);
        TrimTrailingWhitespace(piece);
        if (!piece.empty())
            AddLine(piece.c_str());
    }
}

void TextFieldClass::SaveToTextFile(const char* path) const
{
    // An empty log returns before anything is written, so a file saved earlier stays as it is.
    if (mLines.empty() || path == nullptr || path[0] == '\0')
        return;
    std::string text;
    const bool stamps = IsShowingTimeStamps();
    for (int i = 0; i < GetNumEntries(); ++i) {
        if (stamps)
            text += GetTimeStampText(i);
        // The file gets the text as shown, with card names put in, and has time stamps only while
        // the log shows them.
        text += GetDisplayText(i);
        text += '\n';
    }
    // Written as one new file put in place of the old, whose temporary name start-up knows to
    // clean up after a crash.
    WriteBufferToFileQuietly(path, static_cast<int64_t>(text.size()), text.data());
}

// ---- Drawing ----

void TextFieldClass::Draw()
{
    if (!IsVisible() || GetWidth() < 1 || GetHeight() < 1)
        return;
    const int state = GetIsMouseOver() ? kSkinMouseOver : kSkinDefault;
    const ColorClass body = GetBodyColor();
    const ColorClass border = SkinColor(kSkinTextField, state, kSkinBorder);
    // DrawLines reads colour 0 back to tell whether a speaker's colour would vanish into the body,
    // so it must be set before the text is drawn.
    SetOwnColor(0, body);
    SetOwnColor(1, border);
    const ColorClass textColor = SkinColor(kSkinTextField, kSkinDefault, kSkinText);
    const int font = IsValidFontKind(GetFontKind()) ? GetFontKind() : 1;
    const int lineHeight = GetLineHeight();

    // The outline is drawn once, over the text: drawn with the fill as well, it would be
    // painted over again.
    // Where the frame was cleared in the body's colour, the fill would paint the same pixels again.
    if (mDrawsBackground && !TakeClearedBody(GetDrawnScreenRect(GetX(), GetY(), GetWidth(), GetHeight()), body))
        DrawFilledRectColor(GetX(), GetY(), GetWidth(), GetHeight(), body);
    if (mWrapsFirstLine)
        DrawParagraph(font, lineHeight, textColor);
    else
        DrawLines(font, lineHeight, textColor);
    if (mDrawsBackground)
        DrawRectOutlineColor(GetX(), GetY(), GetWidth(), GetHeight(), border);
}

void TextFieldClass::AddOpaqueRects(std::vector<PixelRect>& covers) const
{
    // Without its background the field paints only text, so it must not claim to cover what lies
    // behind it.
    if (mDrawsBackground)
        AddShownRect(covers);
}

void TextFieldClass::OfferFlatBody(FlatBody& largest) const
{
    // Bodies are offered under the same conditions under which Draw would fill them, and in the
    // same colour from GetBodyColor, so that Draw can skip its fill when the frame was cleared in
    // that colour.
    if (!mDrawsBackground || !IsVisible() || GetWidth() < 1 || GetHeight() < 1)
        return;
    const PixelRect box = GetDrawnScreenRect(GetX(), GetY(), GetWidth(), GetHeight());
    // The width is widened before multiplying so that a large box cannot overflow int, and an
    // empty one counts as 0. On equal areas the body offered first stays.
    auto area = [](const PixelRect& r) { return r.IsEmpty() ? 0LL : static_cast<long long>(r.width) * r.height; };
    if (area(box) > area(largest.box))
        // The outline paints the top row and the right column over again.
        largest = {box, GetBodyColor(), GetDrawnScreenRect(GetX(), GetY(), GetWidth() - 1, GetHeight() - 1)};
}

ColorClass TextFieldClass::GetBodyColor() const
{
    return SkinColor(kSkinTextField, GetIsMouseOver() ? kSkinMouseOver : kSkinDefault, kSkinBody);
}

void TextFieldClass::DrawParagraph(int font, int lineHeight, const ColorClass& textColor)
{
    // Only the first line of the log is wrapped and drawn in this mode; further lines do not
    // appear.
    if (mLines.empty())
        return;
    std::string rest = mLines.front().GetData();
    std::string piece = rest;
    const int maximum = GetMaxNumEntries();
    for (int k = 0; !piece.empty() && (maximum == -1 || k < maximum); ++k) {
        if (GetTextWidthInFont(font, piece) > GetWidth()) {
            // Characters are taken off until the piece fits, then back to its last blank, so a
            // word is split only when the piece holds no blank at all. Fields of width 5 or less
            // are not cut by width.
            while (!piece.empty() && GetTextWidthInFont(font, piece) > GetWidth() && GetWidth() > 5)
                piece.pop_back();
            if (piece.find(' ') != std::string::npos)
                while (!piece.empty() && piece.back() != ' ')
                    piece.pop_back();
        }
        // A field too narrow for one character still moves on by one.
        if (piece.empty())
            piece = rest.substr(0, 1);
        DrawTextColor(piece.c_str(), GetX() + 3, GetY() + GetHeight() + 2 - (k + 1) * lineHeight, textColor, font);
        rest.erase(0, piece.size());
        // Blanks at the break are skipped so that the next row starts with a letter; if only
        // blanks remain, everything is erased and the loop ends.
        rest.erase(0, rest.find_first_not_of(' ') == std::string::npos ? rest.size() : rest.find_first_not_of(' '));
        piece = rest;
    }
}

void TextFieldClass::DrawLines(int font, int lineHeight, const ColorClass& textColor)
{
    const int count = GetNumEntries();
    // A page, as scrolling and the follow-the-end rule count it: the last row's baseline still
    // lies inside the field, and a log at its end shows its newest line.
    const int rows = GetPageSize();
    ClampFirstVisibleLine(rows);
    const int shown = count > rows ? rows : count;
    const bool stamps = IsShowingTimeStamps();

    int stampWidth = 0;
    if (stamps)
        for (int i = 0; i < shown; ++i)
            stampWidth = std::max(stampWidth, GetTextWidthInFont(font, GetTimeStampText(mFirstVisibleLine + i)));

    const ColorClass body = GetOwnColor(0);
    for (int i = 0; i < shown; ++i) {
        const int row = mFirstVisibleLine + i;
        // The clamp above keeps the first line plus the rows shown within the count, which is why
        // this index needs no check.
        const TextFieldEntryClass& line = mLines[static_cast<size_t>(row)];
        const std::string text = line.GetData();
        // With y 20, height 118 and rows of 12, row 0 has its baseline at 128 and row 9, the last
        // of the page, at 20.
        const int baseline = GetY() + GetHeight() + 2 - (i + 1) * lineHeight;
        const int textX = GetX() + stampWidth + 3;
        if (stamps)
            DrawTextColor(GetTimeStampText(row).c_str(), GetX() + 1, baseline, textColor, font);

        // Card lines are finished here: the name is blue between two parts in the text colour, and
        // neither speaker colours nor link underlines apply.
        if (IsCardLine(line.GetCardId())) {
            const size_t at = ClampedPosition(line.GetPlaceCardNameBegin(), text);
            const std::string prefix = text.substr(0, at);
            const std::string suffix = text.substr(at);
            const std::string name = CardNameOf(line.GetCardId());
            DrawTextThreeColors(textX, baseline, font, prefix.c_str(), textColor.GetRed(), textColor.GetGreen(),
                                textColor.GetBlue(), name.c_str(), 0.0f, 0.0f, 1.0f, suffix.c_str(), textColor.GetRed(),
                                textColor.GetGreen(), textColor.GetBlue());
            continue;
        }

        ColorClass color = textColor;
        std::string playerName = line.GetSpeakerName();
        int playerColor = line.GetSpeakerColor();
        // A speaker stored with the line wins and no lookup is made; otherwise the callback is
        // asked, and only for a line that has a player id.
        const bool hasPlayer = line.GetHasSpeaker() || (gLinks.findPlayer != nullptr && line.GetPlayerId() != -1 &&
                                                        gLinks.findPlayer(line.GetPlayerId(), playerName, playerColor));
        // A player id that nobody can name any more leaves the line in the plain text colour,
        // without an underline.
        if (line.GetPlayerId() != -1 && !hasPlayer) {
            DrawTextColor(text.c_str(), textX, baseline, color, font);
            continue;
        }
        if (hasPlayer) {
            color.SetFromPalette(playerColor);
            // A speaker colour that vanishes into the background is shown inverted.
            if (std::fabs(color.GetRed() - body.GetRed()) < 0.05f &&
                std::fabs(color.GetGreen() - body.GetGreen()) < 0.05f &&
                std::fabs(color.GetBlue() - body.GetBlue()) < 0.05f)
                color.Invert();
        }
        if (!text.empty())
            DrawTextColor(text.c_str(), textX, baseline, color, font);

        std::string link;
        // The conditions are those of the click in OnMouseButton, so where links are turned off
        // for clicks they are not underlined either.
        const int linkStart = mLinksEnabled && GetWidgetLegacyOverrides().logLinks ? FindLineLink(row, link) : -1;
        if (linkStart >= 0 && !link.empty()) {
            const int prefixWidth = GetTextWidthInFont(font, text.substr(0, static_cast<size_t>(linkStart)));
            const std::string underscores(text.size() - static_cast<size_t>(linkStart), '_');
            // The underline is a run of underscores cut to the link's width: a link 60 wide with
            // underscores 6 wide takes 10 of them.
            const int n = CountCharactersThatFit(font, GetTextWidthInFont(font, link), underscores);
            DrawTextColor(underscores.substr(0, static_cast<size_t>(n)).c_str(), textX + prefixWidth, baseline, color,
                          font);
        }

        if (hasPlayer && !text.empty() && gState->GetIsSpeakerHighlighted()) {
            const std::string label = playerName + ": ";
            ColorClass labelBack;
            labelBack.SetFromPalette(playerColor);
            // The label is painted over the start of a text already drawn, so this lines up only
            // when the stored text itself begins with the name, a colon and a blank. Box and label
            // must come after the text.
            DrawFilledRectColor(GetX() + stampWidth + 1, baseline - 2, GetTextWidthInFont(font, label), lineHeight,
                                labelBack);
            const int colorIndex = playerColor;
            ColorClass labelColor;
            // Black, blue and indigo labels are read in white, the others in black.
            labelColor.SetFromPalette(colorIndex == 1 || colorIndex == 7 || colorIndex == 8 ? 2 : 1);
            DrawTextColor(label.c_str(), textX, baseline, labelColor, font);
        }
    }
}

// Lets callers pass a field that may be null, in which case nothing happens.
void SetupTextField(TextFieldClass* field, ObjectClass* parent, int x, int y, int width, int height)
{
    if (field != nullptr)
        field->Setup(parent, x, y, width, height);
}
