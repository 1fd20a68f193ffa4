// The stat panel's callbacks and labels: the rows of the global statistics and of each seat, a
// label "Name:value", the buttons +, -, 0 and = and a number field each.
#pragma once

// The label of global statistic i, and of player statistic j in seat's box, shows value; nothing
// for a row or seat the panel lacks.
void ShowGlobalStatLabel(int i, int value);
void ShowSeatStatLabel(int seat, int j, int value);

// The stat panel's callbacks: each finds its row and button under the mouse or with the focus.
void GlobalStatButtonFunction();
void GlobalStatButtonRightFunction();
void GlobalStatInputEnterFunction();
void PlayerStatButtonFunction();
void PlayerStatButtonRightFunction();
void PlayerStatInputEnterFunction();
// A click of the stat box under (x, y) with button (1 left, 3 right); the arrow keys call it.
void ClickStatAtPoint(int x, int y, int button);
