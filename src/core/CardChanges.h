// Card-change codes: what a plug-in's card function does to the selected table cards, and the
// property code of the message that carries that change to the other seats. The counter codes
// follow the counter colours 1 to 9 in order.
#pragma once

enum CardChange : int {
    kChangeNone = 0,  // no card function (an unbound or unarmed tool)
    kChangeNote = 1,
    kChangeTurnOver = 2,
    kChangeTurnAllImmunity = 3,
    kChangeController = 4,
    kChangeRotate0 = 5,
    kChangeRotate90 = 6,
    kChangeRotate180 = 7,
    kChangeRotate270 = 8,
    kChangeAddCounterBlack = 9,
    kChangeAddCounterWhite = 10,
    kChangeAddCounterRed = 11,
    kChangeAddCounterOrange = 12,
    kChangeAddCounterYellow = 13,
    kChangeAddCounterGreen = 14,
    kChangeAddCounterBlue = 15,
    kChangeAddCounterIndigo = 16,
    kChangeAddCounterViolet = 17,
    kChangeRemoveCounterBlack = 18,
    kChangeRemoveCounterWhite = 19,
    kChangeRemoveCounterRed = 20,
    kChangeRemoveCounterOrange = 21,
    kChangeRemoveCounterYellow = 22,
    kChangeRemoveCounterGreen = 23,
    kChangeRemoveCounterBlue = 24,
    kChangeRemoveCounterIndigo = 25,
    kChangeRemoveCounterViolet = 26,
    kChangeSetCounterBlack = 27,
    kChangeSetCounterWhite = 28,
    kChangeSetCounterRed = 29,
    kChangeSetCounterOrange = 30,
    kChangeSetCounterYellow = 31,
    kChangeSetCounterGreen = 32,
    kChangeSetCounterBlue = 33,
    kChangeSetCounterIndigo = 34,
    kChangeSetCounterViolet = 35,
    kChangePeek = 36,
    kChangeClear = 37,
    kChangeHover = 38,  // the later program's only
};

inline constexpr int kFirstCardChange = kChangeNote;
inline constexpr int kLastCardChange = kChangeHover;

// The code of a rotation 0..3 (quarter turns).
constexpr int RotateChange(int rotation)
{
    return kChangeRotate0 + rotation;
}
// The codes that add, take 1 from or set the counter of colour 1..9.
constexpr int AddCounterChange(int colour)
{
    return kChangeAddCounterBlack + colour - 1;
}
constexpr int RemoveCounterChange(int colour)
{
    return kChangeRemoveCounterBlack + colour - 1;
}
constexpr int SetCounterChange(int colour)
{
    return kChangeSetCounterBlack + colour - 1;
}

constexpr bool IsRotateChange(int code)
{
    return code >= kChangeRotate0 && code <= kChangeRotate270;
}
constexpr bool IsAddCounterChange(int code)
{
    return code >= kChangeAddCounterBlack && code <= kChangeAddCounterViolet;
}
constexpr bool IsRemoveCounterChange(int code)
{
    return code >= kChangeRemoveCounterBlack && code <= kChangeRemoveCounterViolet;
}
constexpr bool IsSetCounterChange(int code)
{
    return code >= kChangeSetCounterBlack && code <= kChangeSetCounterViolet;
}

// The counter colour 1..9 an add, remove or set code acts on; 0 for every other code.
constexpr int CounterColourOfChange(int code)
{
    if (IsAddCounterChange(code))
        return code - kChangeAddCounterBlack + 1;
    if (IsRemoveCounterChange(code))
        return code - kChangeRemoveCounterBlack + 1;
    if (IsSetCounterChange(code))
        return code - kChangeSetCounterBlack + 1;
    return 0;
}
