// The legacy program's table: a card's second image as its back side, its counters as numbers or
// columns of circles, its wide faces laid a quarter turn back, its zone menus and random discard,
// its shuffle refusal, its reveal lines and its turn steps.
#pragma once

void InstallLegacyTable();
