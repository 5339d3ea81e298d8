#include "widgets/copyable_result.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>

namespace {

// Plain text only: a pasted result arrives as the number itself, without the label's bold face.
void CopySelection(const QLabel& label) {
    if (label.hasSelectedText())
        QGuiApplication::clipboard()->setText(label.selectedText());
}

void SelectAll(QLabel& label) {
    label.setSelection(0, static_cast<int>(label.text().size()));
}

// Qt's own label menu is in English; this one reads like the rest of the program.
void ShowCopyMenu(QLabel& label, QPoint globalPosition) {
    auto* menu = new QMenu(&label);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QAction* copy =
        menu->addAction(QStringLiteral("Копировать"), &label, [&label] { CopySelection(label); });
    copy->setShortcut(QKeySequence::Copy);
    copy->setEnabled(label.hasSelectedText());
    QAction* selectAll =
        menu->addAction(QStringLiteral("Выделить всё"), &label, [&label] { SelectAll(label); });
    selectAll->setShortcut(QKeySequence::SelectAll);
    selectAll->setEnabled(!label.text().isEmpty());
    menu->popup(globalPosition);
}

// Ctrl+C copies through CopySelection rather than Qt's label, which would put the label's font
// on the clipboard too.
class CopyKey : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress ||
            !static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy))
            return false;
        CopySelection(*static_cast<QLabel*>(watched));
        return true;
    }
};

}  // namespace

void MakeResultCopyable(QLabel& label) {
    label.setTextInteractionFlags(Qt::TextSelectableByMouse);
    // A click gives the label the focus that Ctrl+C needs; Tab still passes it by.
    label.setFocusPolicy(Qt::ClickFocus);
    label.installEventFilter(new CopyKey(&label));
    label.setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(
        &label, &QWidget::customContextMenuRequested, &label,
        [&label](QPoint position) { ShowCopyMenu(label, label.mapToGlobal(position)); });
}
