#pragma once

// Under wine, Qt's default text path on Windows (GDI) draws wine's Tahoma with broken Cyrillic
// stems, and the FreeType engine draws it right. Chooses that engine for the windows platform
// when the program runs under wine and nobody chose a platform; on Windows itself, and on every
// other system, it does nothing. Call before the application object exists.
void PreferFreeTypeTextUnderWine();
