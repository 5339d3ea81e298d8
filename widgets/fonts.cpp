#include "widgets/fonts.h"

#include "widgets/font_configuration.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QStringList>
#include <cstdio>

void LoadTahoma() {
    FinishReadingFontConfiguration();
    // families() lists real faces only; hasFamily() would also accept a fontconfig substitute.
    if (QFontDatabase::families().contains(QStringLiteral("Tahoma")))
        return;
    const QString folder = QStringLiteral(TUNARA_TAHOMA_DIR);
    const int regular = QFontDatabase::addApplicationFont(folder + QStringLiteral("/tahoma.ttf"));
    QFontDatabase::addApplicationFont(folder + QStringLiteral("/tahomabd.ttf"));
    if (regular >= 0)
        return;
    // The windows still work in the font that stands in for Tahoma; the user learns why the
    // texts look wider, once.
    static bool told = false;
    if (told)
        return;
    told = true;
    const QString fallback = QFontInfo(QFont(QStringLiteral("Tahoma"))).family();
    std::fprintf(stderr,
                 "tunara: the Tahoma font is not installed (nor found in %s); the windows use %s "
                 "instead, and some texts may not fit their places.\n",
                 qPrintable(folder), qPrintable(fallback));
}
