// Booster packs: opening them, their checksum and their tagged (XML) definitions.
#include "plugin/Pack.h"

#include "core/NameTables.h"
#include "core/NumberText.h"
#include "core/Random.h"
#include "core/State.h"
#include "core/TagText.h"
#include "core/TextHelpers.h"
#include "plugin/Plugin.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

namespace {

// Reads booster packs from tagged text into a tree of chances, kinds and criteria, and opens them
// by drawing card indexes. Reading runs down the tree, each level handing an element's inner text
// to the next; opening goes the same way: one chance is picked, and each of its kinds gathers the
// cards that pass its criteria and draws from them. Columns and card texts come from the plug-in
// loaded at that moment. gState must be set before criteria are read, matched or printed or cards
// are drawn, while a null plug-in is handled.
const PluginClass* Plugin()
{
    return gState->GetPlugin();
}

// Each element name of text in order, removed as it is read; empty elements are skipped. Stops
// when no further element is found.
template <typename Each>
void ForEachElement(std::string text, const char* name, Each each)
{
    std::string inner;
    while (GetTagText(text, name, inner)) {
        // Cutting the element out before each runs is what moves the loop on; otherwise GetTagText
        // would find the same element again. text is a by-value copy, so the caller's string stays
        // whole.
        RemoveThroughClosingTag(text, name);
        if (!inner.empty() && !each(inner))
            return;
    }
}

// The sum of the bytes taken as signed 8-bit values, wrapping in 32 bits.
uint32_t ByteSum(const std::string& text)
{
    // Unsigned, so that wrapping is well defined. Going through int8_t gives the same sum whether
    // char is signed or not: byte 0xE9 counts as -23, which adds 4294967273.
    uint32_t sum = 0;
    for (const char c : text)
        sum += static_cast<uint32_t>(static_cast<int32_t>(static_cast<int8_t>(c)));
    return sum;
}

bool IsIntegerWord(const std::string& text)
{
    return !text.empty() && IsIntegerString(text);
}

}  // namespace

// ---- Criteria ----

void PackCriterionClass::Print()
{
    std::printf("PackCriterionClass::Print()\n");
    const PluginClass* plugin = Plugin();
    if (evaluatorType >= 0 && evaluatorType <= 8 && plugin != nullptr && plugin->IsValidColumnIndex(evaluatorId) &&
        !data.empty())
        std::printf("\t\t\tColumn:%s%sInternalData%s\n", plugin->GetColumnName(evaluatorId),
                    evaluatorType == kContains ? "\tCONTAINS\t"
                    : evaluatorType == kIs     ? "\tIS\t"
                                               : "\t??\t",
                    data.c_str());
    else
        std::printf("EvaluatorType:%d\nEvaluatorId:%d\n%s%s", evaluatorType, evaluatorId,
                    data.empty() ? "" : "Data:", data.empty() ? "" : (data + "\n").c_str());
    std::fflush(stdout);
}

bool PackCriterionClass::Matches(int card) const
{
    // Tested before the plug-in and the column, so a criterion without data matches even when its
    // column is still -1.
    if (data.empty())
        return true;
    const PluginClass* plugin = Plugin();
    if (plugin == nullptr || evaluatorType < kContains || evaluatorType > kIsLessThanOrEqualTo || evaluatorId < 0 ||
        evaluatorId >= plugin->GetNumColumns())
        return false;
    const char* text = plugin->GetCardField(card, evaluatorId);
    // A card without a text fails DOESNTCONTAIN too, so that test is not simply the opposite of
    // CONTAINS.
    if (text == nullptr)
        return false;
    switch (evaluatorType) {
    case kContains:
        return ContainsNoCase(text, data.c_str());
    case kDoesntContain:
        return !ContainsNoCase(text, data.c_str());
    case kIs:
        return IsEqualNoCase(text, data.c_str());
    default:
        return false;
    }
}

bool PackCriterionClass::ReadFromXml(const std::string& text)
{
    const PluginClass* plugin = Plugin();
    std::string value;
    // A missing field tag is no error: evaluatorId keeps its value, -1 in a fresh criterion, and
    // Matches then rejects every card once data is set.
    if (GetTagText(text, "field", value)) {
        evaluatorId = plugin != nullptr ? plugin->FindSoundFieldColumn(value.c_str()) : -1;
        // The member is already overwritten when this returns false, so a caller must drop the
        // criterion, as the readers below do.
        if (evaluatorId < 0)
            return false;
    }
    if (GetTagText(text, "eval", value)) {
        evaluatorType = GetFilterOperatorFromName(value.c_str());
        if (evaluatorType < 0)
            return false;
    }
    if (!GetTagText(text, "data", value) || value.empty())
        return false;
    data = value;
    return true;
}

// ---- Kinds ----

void PackKindClass::Print()
{
    std::printf("\t\tNum Criteria:%d\n\t\tQuantity:%d\n", GetNumEntries(), quantity);
    std::fflush(stdout);
    for (PackCriterionClass& criterion : mCriteria)
        criterion.Print();
}

void PackKindClass::Reset()
{
    quantity = 0;
    ignoreDoubles = true;
    mCriteria.clear();
}

int PackKindClass::AddCriterion(const PackCriterionClass& criterion)
{
    mCriteria.push_back(criterion);
    return GetNumEntries() - 1;
}

int PackKindClass::AddCriterionValues(int column, int evaluator, const std::string& data)
{
    PackCriterionClass criterion;
    criterion.evaluatorId = column;
    criterion.evaluatorType = evaluator;
    criterion.data = data;
    return AddCriterion(criterion);
}

int PackKindClass::GenerateCards(int offset, std::vector<int>& buffer) const
{
    const PluginClass* plugin = Plugin();
    std::vector<int> candidates;
    const int numCards = plugin != nullptr ? plugin->GetNumEntries() : 0;
    // all_of is true for an empty list, so a kind without criteria draws from all cards.
    for (int card = 0; card < numCards; ++card)
        if (std::all_of(mCriteria.begin(), mCriteria.end(),
                        [card](const PackCriterionClass& criterion) { return criterion.Matches(card); }))
            candidates.push_back(card);
    int written = 0;
    // Ends early when the candidates run out: quantity 5 with 3 matching cards and doubles ignored
    // writes 3. A zero or negative quantity writes none.
    for (int i = 0; i < quantity && !candidates.empty(); ++i) {
        const int pick = RandomInRange(0, static_cast<int>(candidates.size()) - 1);
        const size_t at = static_cast<size_t>(offset + written);
        // The buffer grows only when the slot does not exist yet; slots already there from offset
        // on are overwritten.
        if (buffer.size() <= at)
            buffer.resize(at + 1);
        buffer[at] = candidates[static_cast<size_t>(pick)];
        ++written;
        if (ignoreDoubles) {
            // The last candidate fills the gap, which avoids shifting the rest: picking index 0 of
            // {4, 7, 9} leaves {9, 7}. The changed order does not matter to a random pick.
            candidates[static_cast<size_t>(pick)] = candidates.back();
            candidates.pop_back();
        }
    }
    return written;
}

bool PackKindClass::ReadFromXml(const std::string& text)
{
    Reset();
    std::string value;
    quantity = GetTagText(text, "qty", value) && IsIntegerWord(value) ? StringToInt(value) : 1;
    ignoreDoubles = !(GetTagText(text, "Doubles", value) && IsEqualNoCase(value.c_str(), "yes"));
    // The first invalid criterion ends the walk, but the kind keeps those read before it and still
    // counts as read.
    ForEachElement(text, "crit", [this](const std::string& crit) {
        PackCriterionClass criterion;
        if (!criterion.ReadFromXml(crit))
            return false;
        AddCriterion(criterion);
        return true;
    });
    return true;
}

// ---- Chances ----

void PackChanceClass::Print()
{
    std::printf("\tPackChanceClass::Print()\n\tProbability:%f\n\tNum Kinds:%d\n", static_cast<double>(probability),
                GetNumEntries());
    std::fflush(stdout);
    for (PackKindClass& kind : mKinds)
        kind.Print();
}

int PackChanceClass::AddKind(const PackKindClass& kind)
{
    mKinds.push_back(kind);
    return GetNumEntries() - 1;
}

int PackChanceClass::GenerateCards(int offset, std::vector<int>& buffer) const
{
    int written = 0;
    // Offsetting by what was really written leaves no gap when a kind comes up short. Each kind
    // builds its own candidates, so two kinds can yield the same card even if both ignore doubles.
    for (const PackKindClass& kind : mKinds)
        written += kind.GenerateCards(offset + written, buffer);
    return written;
}

int PackChanceClass::GetNumCards() const
{
    int total = 0;
    for (const PackKindClass& kind : mKinds)
        total += std::max(kind.quantity, 0);
    return total;
}

bool PackChanceClass::ReadFromXml(const std::string& text)
{
    mKinds.clear();
    std::string value;
    // The clamp works on the integer, so "250" becomes 100.
    probability = GetTagText(text, "prob", value) && IsIntegerWord(value)
                      ? static_cast<float>(std::clamp(StringToInt(value), 0, 100))
                      : 100.0f;
    ForEachElement(text, "kind", [this](const std::string& element) {
        PackKindClass kind;
        kind.ReadFromXml(element);
        AddKind(kind);
        return true;
    });
    return !mKinds.empty();
}

// ---- Packs ----

void PackClass::Print()
{
    std::printf("PackClass::Print()\n");
    if (mName.empty()) {
        std::fflush(stdout);
        return;
    }
    const std::pair<const char*, const std::string*> texts[] = {
        {"PackName:", &mName}, {"PackImageName:", &mImageName}, {"PackFormat:", &mFormat}, {"PackKind:", &mKind}};
    for (const auto& [label, text] : texts)
        if (!text->empty())
            std::printf("%s%s\n", label, text->c_str());
    std::printf("# Chances:%d Total#:%d\n", GetNumEntries(), GetMaxNumCards());
    std::fflush(stdout);
    for (PackChanceClass& chance : mChances)
        chance.Print();
}

void PackClass::Reset()
{
    mName.clear();
    mImageName.clear();
    mFormat.clear();
    mKind.clear();
    mChances.clear();
}

int PackClass::AddChance(const PackChanceClass& chance)
{
    mChances.push_back(chance);
    return GetNumEntries() - 1;
}

int PackClass::GetMaxNumCards() const
{
    int most = 0;
    for (const PackChanceClass& chance : mChances)
        most = std::max(most, chance.GetNumCards());
    return most;
}

int PackClass::PickChance(int r) const
{
    if (mChances.empty())
        return -1;
    if (mChances.size() == 1)
        return 0;
    int sum = 0;
    for (size_t i = 0; i < mChances.size(); ++i) {
        // Truncation happens at every step, not once at the end: two chances of 33.5 give running
        // sums of 33 and 66.
        sum = static_cast<int>(static_cast<float>(sum) + mChances[i].probability);
        if (r < sum)
            return static_cast<int>(i);
    }
    // Reached when r is not below the final sum. With two chances of 50, r 1 to 49 picks the
    // first, 50 to 99 the second, and 100 lands here, which brings the first back to 50 values in
    // 100.
    return 0;
}

int PackClass::GetTotalProbability() const
{
    int sum = 0;
    for (const PackChanceClass& chance : mChances)
        sum = static_cast<int>(static_cast<float>(sum) + chance.probability);
    return sum;
}

int PackClass::ComputeChecksum() const
{
    uint32_t sum = ByteSum(mName) + ByteSum(mImageName) + ByteSum(mFormat) + ByteSum(mKind);
    for (const PackChanceClass& chance : mChances) {
        // Large enough for any finite float: the longest "%f" text is 47 characters with its sign.
        char text[64];
        // The text form is part of the checksum, so another format would change the result: 50
        // becomes "50.000000", whose bytes add 435.
        std::snprintf(text, sizeof text, "%f", static_cast<double>(chance.probability));
        sum += ByteSum(text);
        for (int k = 0; k < chance.GetNumEntries(); ++k) {
            const PackKindClass& kind = chance.KindAt(k);
            sum += static_cast<uint32_t>(kind.quantity) + (kind.ignoreDoubles ? 1u : 0u);
            for (int c = 0; c < kind.GetNumEntries(); ++c) {
                const PackCriterionClass& criterion = kind.CriterionAt(c);
                // Negative numbers wrap as well: a column of -1 adds 4294967295, which lowers the
                // sum by one.
                sum += static_cast<uint32_t>(criterion.evaluatorId) + static_cast<uint32_t>(criterion.evaluatorType) +
                       ByteSum(criterion.data);
            }
        }
    }
    return static_cast<int32_t>(sum);
}

int PackClass::OpenPacks(int count, std::vector<int>& buffer) const
{
    const size_t start = buffer.size();
    for (int p = 0; p < count; ++p) {
        const int chance = PickChance(RandomInRange(1, 100));
        if (chance >= 0 && chance < GetNumEntries())
            mChances[static_cast<size_t>(chance)].GenerateCards(static_cast<int>(buffer.size()), buffer);
    }
    return static_cast<int>(buffer.size() - start);
}

bool PackClass::ReadFromXml(const std::string& text)
{
    // Comes first so that a reused pack keeps no chances from an earlier read.
    Reset();
    GetTagText(text, "packtitle", mName);
    GetTagText(text, "packimage", mImageName);
    GetTagText(text, "packformat", mFormat);
    GetTagText(text, "packkind", mKind);
    std::string value;
    // Only the presence of the tag counts here; its text is not looked at.
    const bool allowDoubles = GetTagText(text, "packdoubles", value);
    std::vector<PackCriterionClass> common;
    ForEachElement(text, "packcommoncrit", [&common](const std::string& element) {
        PackCriterionClass criterion;
        // An invalid common criterion is skipped and the later ones are still read, unlike a
        // kind's own criteria, where the first invalid one ends the reading.
        if (criterion.ReadFromXml(element))
            common.push_back(criterion);
        return true;
    });
    ForEachElement(text, "chance", [this](const std::string& element) {
        PackChanceClass chance;
        // A chance without kinds ends the reading; the chances before it stay.
        if (!chance.ReadFromXml(element))
            return false;
        AddChance(chance);
        return true;
    });
    // Runs after all chances are read, since the common settings reach into every kind. The pack
    // setting can only allow doubles, never forbid them, and the common criteria follow the kind's
    // own, so they also count in the checksum.
    for (PackChanceClass& chance : mChances)
        for (int k = 0; k < chance.GetNumEntries(); ++k) {
            PackKindClass& kind = chance.KindAt(k);
            if (allowDoubles)
                kind.ignoreDoubles = false;
            for (const PackCriterionClass& criterion : common)
                kind.AddCriterion(criterion);
        }
    // True even without chances; PickChance then gives -1 and opening the pack adds no cards.
    return true;
}
