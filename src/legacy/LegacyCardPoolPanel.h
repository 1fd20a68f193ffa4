// The legacy program's card pool panel and its one pool file, plugins/<plugin>/decks/CardPool.txt.
#pragma once

class ViewportClass;

// Builds the panel's count labels, list and buttons into panel.
void BuildLegacyCardPoolPanel(ViewportClass* panel);

// Writes every pool row as "count<tab>name" on a line of its own. True when the file was written.
bool SaveLegacyCardPoolFile();
// Empties the pool, then reads the file line by line (a count, then the card's name after blanks
// and tabs), stopping at the first line whose name is no card of the plug-in. False when the file
// could not be read (the pool is then still emptied).
bool LoadLegacyCardPoolFile();
