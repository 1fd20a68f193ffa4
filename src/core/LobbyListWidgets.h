// The lobby columns' handles: the player info, the player list and the game list with their
// buttons. Every pointer is non-owning; the widget tree owns the widgets and the handles are
// cleared and refilled with each window-set build.
#pragma once

class BoxClass;
class ButtonClass;
class ImageRefClass;
class LabelClass;
class ScrollBarClass;
class SpreadSheetClass;
class TabClass;
class TextFieldClass;
class TextInputClass;

struct LobbyListWidgets
{
};
