#pragma once

// The layouts are measured in Tahoma. When the system has no Tahoma of its own, the copy from
// TUNARA_TAHOMA_DIR (Debian's fonts-wine) is loaded for this run.
void LoadTahoma();
