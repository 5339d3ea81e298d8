#pragma once

// Under wine, Qt's default text path on Windows (GDI) draws wine's Tahoma with broken Cyrillic
// stems, and the FreeType engine draws it right. On Windows itself, and on every other system,
// both functions do nothing.

// Chooses the FreeType engine for the windows platform when the program runs under wine and the
// command line names no platform. Call before the application object exists.
void PreferFreeTypeTextUnderWine(int argc, char** argv);

// Where the FreeType engine was chosen, hints texts vertically only. Its default on Windows is
// full hinting, which widens every text by some 4 % and runs labels into the fields beside them;
// vertical hinting keeps the font's designed widths, which the layouts were measured in, as the
// same Tahoma has them on Linux desktops. Call once the application object exists.
void HintTextVerticallyUnderWine();
