#include "app/support_address.h"

#include <QUrl>

QString SupportAddress() {
    return QStringLiteral(TUNARA_SUPPORT_URL);
}

QString SupportAddressShortForm() {
    QString text = QUrl(SupportAddress()).toString(QUrl::RemoveScheme);
    if (text.startsWith(QStringLiteral("//")))
        text.remove(0, 2);
    return text;
}
