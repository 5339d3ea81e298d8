#pragma once

#include <QString>
#include <QWidget>
#include <optional>
#include <vector>

#include "calculators/cv_table_text.h"
#include "calculators/tunable_circuit.h"
#include "ui_unit3_varactor_cv.h"

class ResultAnnouncer;

// The varactor's C–V table beside the tunable circuit: the datasheet's points, typed, pasted or
// opened, give the capacitance at the largest control voltage, and once Шаг 4 has run the
// voltages of the tuning range. It writes nothing into the circuit's window unasked: only
// Подставить в шаг 4 puts C(Uмакс) into Edit7.
class VaractorCvWindow : public QWidget {
    Q_OBJECT

  public:
    VaractorCvWindow(QWidget& circuit, const tunara::TunableCircuitValues& stored);

    // The table's cells as they stand, blank rows included.
    std::vector<tunara::varactor_cv::CvRowText> Rows() const;
    // Puts rows back as they were typed; one empty row follows them to type a new point into.
    void SetRows(const std::vector<tunara::varactor_cv::CvRowText>& rows);
    // Replaces the table with the rows of a text; a faulty text changes nothing (the fault is
    // thrown, naming the line).
    void ReplaceWithText(const QString& text);

    // The commands; each failure ends in one error box, and changes nothing.
    void PasteTable();
    void OpenTable();
    void SaveTable();
    bool OpenTableFrom(const QString& path);
    bool SaveTableTo(const QString& path);
    void CalculateClick();
    void InsertClick();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // Keeps one empty row at the end to type a new point into.
    void KeepEmptyLastRow();

    Ui::VaractorCvWindow ui;
    QWidget& circuit_;                            // the tunable-circuit window
    const tunara::TunableCircuitValues& stored_;  // its stored values
    ResultAnnouncer* announcer_;
    // C(Uмакс) of the last calculation, when it lay in the table.
    std::optional<double> capAtUmax_;
    QString folder_;  // where the last table was opened or saved
};

// Adds the Варикап menu, with ВФХ варикапа… (Ctrl+Shift+K), to the tunable-circuit window's menu
// bar. The C–V window is built when first asked for.
void AddVaractorMenu(QWidget& circuit, const tunara::TunableCircuitValues& stored);
