// The deck editor's card preview and the "View tiled" switches of its lists.
#include "screens/DeckEditorPanels.h"

// Least form: the preview panel stays black until its card image is built.
void BuildCardPreviewPanel(ViewportClass*) {}
void TileDeckListFunction() {}
void TileLibraryFunction() {}
void TileCardPoolFunction() {}
