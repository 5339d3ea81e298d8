#include "app/fonts.h"

#include <QFontDatabase>
#include <QStringList>

void LoadTahoma() {
    // families() lists real faces only; hasFamily() would also accept a fontconfig substitute.
    if (QFontDatabase::families().contains(QStringLiteral("Tahoma")))
        return;
    const QString folder = QStringLiteral(TUNARA_TAHOMA_DIR);
    QFontDatabase::addApplicationFont(folder + QStringLiteral("/tahoma.ttf"));
    QFontDatabase::addApplicationFont(folder + QStringLiteral("/tahomabd.ttf"));
}
