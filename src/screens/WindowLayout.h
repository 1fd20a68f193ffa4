// The layout rules of the main window: widths of the game view's columns and of the rows of
// buttons and tabs, and the heights of the centre column's panels.
#pragma once

// Makes the game log a whole number of lines high; the table keeps its height and the zone tabs
// panel takes the rest. Lines that do not fit under the table become the lines that do, the zone
// tabs panel squeezed to nothing; a table that leaves no line gives up what the log needs, and a
// column too low for one line goes to the table whole.
void FixPanelHeights();
// Heights of the centre column's three panels and what hangs on them.
void SetTableAreaHeight(int height);
void SetZoneTabsPanelHeight(int height);
void SetChatPanelHeight(int height);
// Gives the table the whole centre column.
void ResetGameViewSplit();
// Places the spectator box and the turn and phase controls under the seats in use. Where they
// reach below the window the card preview lends the stats area the rows they lack, as far as it
// has them, until the next call takes them back.
void LayoutTurnAndPhaseControls(int seats);
// Places all panels of the main window from the window size and the panel sizes.
void LayoutMainWindow();
// The screens' part of a change of the window's size, which the frame reaches through the widget
// layer's hooks: the phase buttons' orientation, the reveal windows stacked when they meet or lie
// outside and kept on the screen, the tiled zoom fitted, the panels placed and the right-area
// toggle kept at the menu bar's right end.
void LayoutResizedWindow();
// Recomputes the game view's heights.
void RefreshGameViewLayout();
// The change function of the game view's resize bars: the layout follows the moved edge, and the
// panel sizes become the settings that the preferences save and the next build lays the view out
// from (CARDWIDTH, CARDHEIGHT, ZONELISTWIDTH, ZONEHEIGHT, LOGHEIGHT).
void GameViewBarMovedFunction();
// The same for the bar under the card preview, whose height is then the user's, lent rows and all.
void PreviewBarMovedFunction();
// The same for the bar at the right area's left edge, whose width is then the user's.
void RightAreaBarMovedFunction();
// The right area's width as the user gave it (ZONELISTWIDTH while open), which the layout may widen
// to fit its row of page tabs.
int RightAreaOwnWidth();
