#pragma once

// Installs the application's style, the platform's own, with one difference: the arrow of a menu
// bar's overflow button is drawn when first needed instead of being read from an image file when
// each bar is built. Reading that file by Qt's image reader loads every image format plugin of the
// system (JPEG, GIF, SVG, ...), which cost the main window's start several hundred kilobytes; the
// arrow shows only on a bar too narrow for its menus, which the program's bars never are.
// Call it once, before the first window is built.
void UseMenuBarStyle();
