#include "widgets/result_caption.h"

#include <QLabel>
#include <QPointer>

namespace {

constexpr char kCaptionProperty[] = "tunaraResultCaption";

}  // namespace

void SetResultCaption(QLabel& result, QLabel& caption) {
    result.setProperty(kCaptionProperty, QVariant::fromValue(QPointer<QLabel>(&caption)));
}

QString ResultCaption(const QLabel& result) {
    const QPointer<QLabel> caption = result.property(kCaptionProperty).value<QPointer<QLabel>>();
    return caption != nullptr ? CaptionText(caption->text()) : QString();
}

QString CaptionText(const QString& text) {
    QString caption = text.simplified();
    while (caption.endsWith(u':') || caption.endsWith(u'=') || caption.endsWith(u' '))
        caption.chop(1);
    return caption;
}
