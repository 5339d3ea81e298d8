#pragma once

#include <QString>
#include <QStringList>

// Opens a design file in the window of the calculator that made it, creating and showing that
// window; a file that cannot be read or is not a whole design ends in one error box, and every
// window stays as it was.
void OpenDesign(const QString& path);

// The design files named on the command line ("tunara FILE"): the arguments that are not options,
// and every argument after "--". Qt's own options are already gone from the list.
QStringList DesignFilesAmong(const QStringList& arguments);
