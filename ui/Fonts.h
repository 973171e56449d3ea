#pragma once
// The fonts the windows were drawn for: MS Sans Serif as the windows' own
// font, Courier New in the grids, Fixedsys in the search log. On Windows
// they are the system's (and the application font is MS Sans Serif, not the
// desktop's); elsewhere each name is mapped onto a font with the
// same metrics, so that every text keeps the room the layout gives it.

// Installs the mappings and makes MS Sans Serif of 11 pixels the
// application's font. Once, after the application object exists.
void UseDesignFonts();

// The search log's fixed-pitch font (Fixedsys: cells 8 pixels wide).
class QFont;
QFont FixedsysFont();
