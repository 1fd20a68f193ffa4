// Booster packs of a plug-in: a pack has chances, one picked at random per opened pack; each kind
// of that chance draws a number of random cards among those its criteria match.
#pragma once

#include "core/Record.h"

#include <deque>
#include <string>
#include <vector>

// One condition on a card: the text of column evaluatorId compared by evaluatorType with data.
class PackCriterionClass : public RecordClass
{
public:
    // Comparison codes, in the order of the evaluator names.
    enum Evaluator : int {
        kContains = 0,
        kDoesntContain = 1,
        kBeginsWith = 2,
        kIs = 3,
        kIsNot = 4,
        kIsGreaterThan = 5,
        kIsLessThan = 6,
        kIsGreaterThanOrEqualTo = 7,
        kIsLessThanOrEqualTo = 8,
    };

    void Clear() override {}
    void Print() override;
    int GetNumEntries() const override { return 0; }

    // Empty data matches every card; an evaluator or column out of range, an invalid card or a
    // missing text none. CONTAINS, DOESNTCONTAIN and IS compare without regard to case; the other
    // evaluators match nothing.
    bool Matches(int card) const;
    // Reads "field", "eval" and "data"; false when the field names no column (the third column is
    // never found), the evaluator is unknown or the data is missing or empty.
    bool ReadFromXml(const std::string& text);

    int evaluatorType = kContains;
    int evaluatorId = -1;
    std::string data;
};

// One group of cards of a chance: quantity cards drawn among the cards every criterion matches.
class PackKindClass : public RecordClass
{
public:
    void Clear() override { mCriteria.clear(); }
    void Print() override;
    int GetNumEntries() const override { return static_cast<int>(mCriteria.size()); }

    // Quantity 0, doubles ignored, no criteria.
    void Reset();
    int AddCriterion(const PackCriterionClass& criterion);
    int AddCriterionValues(int column, int evaluator, const std::string& data);
    const PackCriterionClass& CriterionAt(int i) const { return mCriteria[static_cast<size_t>(i)]; }
    // Writes up to quantity card indexes at buffer[offset] on; returns how many. A kind that
    // ignores doubles draws each candidate at most once.
    int GenerateCards(int offset, std::vector<int>& buffer) const;
    // "qty" (1 when absent or not an integer), "Doubles" ("yes" allows repeats) and the "crit"
    // elements up to the first invalid one. Returns true.
    bool ReadFromXml(const std::string& text);

    int quantity = 0;
    bool ignoreDoubles = true;

private:
    std::deque<PackCriterionClass> mCriteria;
};

// One way a pack can turn out, weighted by its probability in percent.
class PackChanceClass : public RecordClass
{
public:
    void Clear() override { mKinds.clear(); }
    void Print() override;
    int GetNumEntries() const override { return static_cast<int>(mKinds.size()); }

    int AddKind(const PackKindClass& kind);
    PackKindClass& KindAt(int i) { return mKinds[static_cast<size_t>(i)]; }
    const PackKindClass& KindAt(int i) const { return mKinds[static_cast<size_t>(i)]; }
    // Each kind's cards after those of the kinds before; returns the total.
    int GenerateCards(int offset, std::vector<int>& buffer) const;
    // The sum of the kinds' quantities.
    int GetNumCards() const;
    // "prob" (an integer held to 0..100; 100 when absent or not an integer) and the "kind"
    // elements. False when it has no kind.
    bool ReadFromXml(const std::string& text);

    float probability = 0;

private:
    std::deque<PackKindClass> mKinds;
};

class PackClass : public RecordClass
{
public:
    void Clear() override { mChances.clear(); }
    void Print() override;
    int GetNumEntries() const override { return static_cast<int>(mChances.size()); }

    // Empties the texts and the chances.
    void Reset();
    const std::string& GetPackName() const { return mName; }
    const std::string& GetPackImageName() const { return mImageName; }
    const std::string& GetPackFormat() const { return mFormat; }
    const std::string& GetPackKind() const { return mKind; }
    void SetPackTexts(const std::string& name, const std::string& imageName, const std::string& format,
                      const std::string& kind)
    {
        mName = name;
        mImageName = imageName;
        mFormat = format;
        mKind = kind;
    }

    int AddChance(const PackChanceClass& chance);
    const PackChanceClass& ChanceAt(int i) const { return mChances[static_cast<size_t>(i)]; }
    // The most cards one pack can yield: the largest sum of quantities over the chances.
    int GetMaxNumCards() const;
    // The chance for r in 1..100: -1 without chances, 0 with one; else the first whose running sum
    // of probabilities (truncated after each addition) is above r, or 0 when none is.
    int PickChance(int r) const;
    // The probabilities summed, the running sum truncated after each addition.
    int GetTotalProbability() const;
    // The 32-bit sum over the definition that two installations compare.
    int ComputeChecksum() const;
    // Opens count packs: their card indexes appended to buffer; returns how many were added.
    int OpenPacks(int count, std::vector<int>& buffer) const;
    // Reads one "pack" element; false when it yields no pack.
    bool ReadFromXml(const std::string& text);

private:
    std::string mName;
    std::string mImageName;
    std::string mFormat;
    std::string mKind;
    std::deque<PackChanceClass> mChances;
};
