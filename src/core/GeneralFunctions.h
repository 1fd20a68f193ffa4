// General-function kinds: what a plug-in's general function does, each beside the keyword that
// names it in the plug-in files (the tagged form's kind, the keyword form's line).
#pragma once

enum GeneralFunctionKind : int {
    kGeneralNone = 0,  // no keyword of a general function
    kGeneralDrawCard = 1,
    kGeneralDrawCardToTable = 2,
    kGeneralFlipCoin = 3,
    kGeneralRollD3 = 4,
    kGeneralRollD4 = 5,
    kGeneralRollD6 = 6,
    kGeneralRollD8 = 7,
    kGeneralRollD10 = 8,
    kGeneralRollD12 = 9,
    kGeneralRollD20 = 10,
    kGeneralRollD100 = 11,
    kGeneralSpawnCard = 12,
    kGeneralSpawnPlayerIcon = 13,
    kGeneralRotateAllTo0 = 14,
    kGeneralRotateAllTo90 = 15,
    kGeneralRotateAllTo180 = 16,
    kGeneralRotateAllTo270 = 17,
    kGeneralPreviousPhase = 18,
    kGeneralNextPhase = 19,
    kGeneralPreviousTurn = 20,
    kGeneralNextTurn = 21,
    kGeneralTransferCard = 22,  // the move of one of the plug-in's transfer slots
};

struct GeneralFunctionKeyword
{
    GeneralFunctionKind kind;
    const char* keyword;
};

inline constexpr GeneralFunctionKeyword kGeneralFunctionKeywords[] = {
    {kGeneralDrawCard, "DRAWCARD"},
    {kGeneralDrawCardToTable, "DRAWCARDTOTABLE"},
    {kGeneralFlipCoin, "FLIPCOIN"},
    {kGeneralRollD3, "ROLLD3"},
    {kGeneralRollD4, "ROLLD4"},
    {kGeneralRollD6, "ROLLD6"},
    {kGeneralRollD8, "ROLLD8"},
    {kGeneralRollD10, "ROLLD10"},
    {kGeneralRollD12, "ROLLD12"},
    {kGeneralRollD20, "ROLLD20"},
    {kGeneralRollD100, "ROLLD100"},
    {kGeneralSpawnCard, "SPAWNCARD"},
    {kGeneralSpawnPlayerIcon, "SPAWNPLAYERICON"},
    {kGeneralRotateAllTo0, "ALLYOURCARDSMAKERIGHT0DEGREES"},
    {kGeneralRotateAllTo90, "ALLYOURCARDSMAKERIGHT90DEGREES"},
    {kGeneralRotateAllTo180, "ALLYOURCARDSMAKERIGHT180DEGREES"},
    {kGeneralRotateAllTo270, "ALLYOURCARDSMAKERIGHT270DEGREES"},
    {kGeneralPreviousPhase, "PREVIOUSPHASE"},
    {kGeneralNextPhase, "NEXTPHASE"},
    {kGeneralPreviousTurn, "PREVIOUSTURN"},
    {kGeneralNextTurn, "NEXTTURN"},
    {kGeneralTransferCard, "TRANSFERCARD"},
};
// Every kind has its keyword, in kind order.
static_assert([] {
    int kind = kGeneralDrawCard;
    for (const GeneralFunctionKeyword& entry : kGeneralFunctionKeywords)
        if (entry.kind != kind++)
            return false;
    return kind == kGeneralTransferCard + 1;
}());
