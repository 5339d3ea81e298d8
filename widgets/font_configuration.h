#pragma once

// The system's font configuration, read ahead on another thread.
//
// Where Qt finds fonts through fontconfig, reading its configuration (some sixty XML files and
// the font caches) is the largest single step of starting, and nothing before the first font
// needs it. Started first thing in main, it runs while Qt connects to the display; the first
// font lookup waits for it, so that the configuration is read only once. Where the process has
// no fontconfig, both calls do nothing.
void StartReadingFontConfiguration();
void FinishReadingFontConfiguration();
