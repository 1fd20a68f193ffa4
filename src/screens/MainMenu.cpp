// The main menu bar.
#include "screens/MainMenu.h"

// Least form: the bar's widgets arrive with the main menu.
void BuildMainMenu(ViewportClass* layer) {}
