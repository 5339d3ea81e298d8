#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <optional>

namespace tunara {

// One calculator's whole state, as a design file keeps it: each entry field's text as typed,
// each result label's text as shown, and the values the calculator stored, all by name (the
// fields and labels by their object names, the stored values by the names the window gives them).
struct Design {
    QString calculator;  // one of the names of design_layouts.h
    QMap<QString, QString> fields;
    QMap<QString, QString> results;
    QMap<QString, double> stored;
    bool operator==(const Design&) const = default;
};

// The format's name and version, written into every file. A file of a later version is refused
// with a message that says so; a file of this version with extra keys is read, the keys ignored.
inline constexpr char kDesignFormatName[] = "Tunara+ design";
inline constexpr int kDesignFormatVersion = 1;

// The design as the indented JSON text of a design file.
QByteArray DesignToJson(const Design& design);

// A design read from a file's bytes, or what is wrong with them, in words for the error box.
struct DesignReading {
    std::optional<Design> design;
    QString problem;
};

// Reads a design file's bytes. It succeeds only when the design is whole: the calculator is one
// this program has, and every field, result and stored value of its layout is there with the
// right type, each stored value a number.
DesignReading DesignFromJson(const QByteArray& bytes);

}  // namespace tunara
