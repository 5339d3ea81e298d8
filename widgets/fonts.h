#pragma once

// The layouts are measured in Tahoma. When the system has no Tahoma of its own, the copy from
// TUNARA_TAHOMA_DIR (Debian's fonts-wine) is loaded for this run; when that is missing too, the
// windows use the font the system puts in its place and standard error says so, once.
void LoadTahoma();
