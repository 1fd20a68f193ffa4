// The deck editor's card pool on the real program's window: "Card Pool and Packs..." shows it, its
// "Paste" takes a card list from the clipboard, "Save card pool" writes the pool under the typed
// name and makes it the most recent pool, and "Add All to Deck" puts every pooled card into the
// deck being built.
#include "support/DeckEditorDriverTest.h"
#include "support/WindowImage.h"
// After gtest: Xlib defines None and other plain names as macros.
#include "support/ClipboardOwner.h"

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace E2E_FILE {

using namespace std::chrono_literals;

namespace {

constexpr int kLineText = 20;

int CountOf(const std::vector<std::string>& names, const std::string& name)
{
    return static_cast<int>(std::count(names.begin(), names.end(), name));
}

class CardPoolWindow : public DeckEditorDriverTest
{
protected:
    bool ShowsText(const WindowImage& image, const std::string& list, int line)
    {
        return LineTextPixels(image, Part(list, line)) > kLineText;
    }
};

TEST_F(CardPoolWindow, APastedPoolIsSavedUnderItsNameAndAddedWholeToTheDeck)
{
    ASSERT_TRUE(ShowDeckEditor()) << "the deck editor did not show";
    ASSERT_TRUE(ClickButton("Card Pool and Packs..."));
    ASSERT_TRUE(WaitUntil([&] { return Part("poolname").first >= 0; }, 10s)) << "the card pool did not show";
    EXPECT_FALSE(ShowsText(Settled(), "pool", 0)) << "a new program's card pool is empty";

    // The pool's "Paste" reads the list another program holds on the clipboard: two lines.
    ClipboardOwner clipboard("CLIPBOARD", "3 Inkwell Adept\n2 Blot Out\n", ClipboardOwner::Utf8);
    const Point paste = LowestButton("Paste");
    ASSERT_GE(paste.first, 0);
    ASSERT_TRUE(Click(paste));
    EXPECT_TRUE(WaitUntil([&] { return ShowsText(Grab(), "pool", 1); }, 10s)) << "the pasted lines do not show";
    EXPECT_FALSE(ShowsText(Grab(), "pool", 2)) << "a third line in the pool";

    // The typed name replaces the field's; "Save card pool" writes the pool's cards under it (the
    // space an underscore, as in every field that names a file).
    ASSERT_TRUE(FocusAt(Part("poolname")));
    ASSERT_TRUE(RunXdotool("key --delay 50 ctrl+a BackSpace"));
    ASSERT_TRUE(TypeKeysByHand("heron pool"));
    ASSERT_TRUE(ClickButton("Save card pool"));
    const std::string path = ann.Path() + kCardPoolsFolder + "heron_pool.dek";
    std::string saved;
    EXPECT_TRUE(WaitUntil(
        [&] {
            saved = ReadTextFile(path);
            return !saved.empty();
        },
        10s))
        << "no " << path << ": " << ann.GameLog();
    const std::vector<std::string> pooled = SavedDeckCards(saved);
    EXPECT_EQ(pooled.size(), 5u) << saved;
    EXPECT_EQ(CountOf(pooled, "Inkwell Adept"), 3) << saved;
    EXPECT_EQ(CountOf(pooled, "Blot Out"), 2) << saved;
    EXPECT_NE(ReadTextFile(ann.Path() + "/plugins/Quillmoor/recentcardpools.txt").find("RECENTCARDPOOL0:heron_pool.dek"),
              std::string::npos);

    // "Add All to Deck" fills the shown deck zone's list; the deck saved then holds the pool.
    ASSERT_TRUE(ClickButton("Add All to Deck"));
    EXPECT_TRUE(WaitUntil([&] { return ShowsText(Grab(), "deck", 1); }, 10s)) << "the deck list shows no cards";
    const std::string deck = SaveDeckAs("heron deck", "heron_deck.dek");
    const std::vector<std::string> folio = SavedDeckCards(deck, "Folio");
    EXPECT_EQ(folio.size(), 5u) << deck;
    EXPECT_EQ(CountOf(folio, "Inkwell Adept"), 3) << deck;
    EXPECT_EQ(CountOf(folio, "Blot Out"), 2) << deck;
}

}  // namespace

}  // namespace E2E_FILE
