#include "widgets/shown_message.h"

#include <QTextBoundaryFinder>

namespace {

constexpr qsizetype kLongestShownWhole = 300;
constexpr int kMostLineBreaksShownWhole = 8;
constexpr qsizetype kHeadLength = 200;
constexpr qsizetype kTailLength = 100;
constexpr int kMostLineBreaksInAPart = 4;
constexpr QChar kZeroWidthSpace(0x200B);
constexpr QChar kEllipsis(0x2026);

bool IsLineBreak(QChar c) {
    return c == u'\n' || c == u'\r' || c == u'\v' || c == u'\f' || c == QChar(0x2028) ||
           c == QChar(0x2029) || c == QChar(0x85);
}

int LineBreaks(QStringView text) {
    int count = 0;
    for (const QChar c : text)
        count += IsLineBreak(c);
    return count;
}

// A cut never splits a character written with two UTF-16 units.
qsizetype SafeCut(const QString& text, qsizetype position) {
    if (position > 0 && position < text.size() && text[position].isLowSurrogate())
        --position;
    return position;
}

// The first `length` characters, ending early after the last line break allowed.
QString Head(const QString& message, qsizetype length) {
    qsizetype end = SafeCut(message, length);
    int breaks = 0;
    for (qsizetype i = 0; i < end; ++i) {
        if (IsLineBreak(message[i]) && ++breaks > kMostLineBreaksInAPart)
            end = i;
    }
    return message.left(end);
}

// The last `length` characters, starting late after the first line break allowed.
QString Tail(const QString& message, qsizetype length) {
    qsizetype start = SafeCut(message, message.size() - length);
    int breaks = 0;
    for (qsizetype i = message.size() - 1; i >= start; --i) {
        if (IsLineBreak(message[i]) && ++breaks > kMostLineBreaksInAPart)
            start = i + 1;
    }
    return message.mid(start);
}

// Zero-width spaces inside every run of characters that would be wider than the limit, placed
// between whole graphemes (a letter and its marks stay together).
QString Breakable(const QString& text, const QFontMetrics& metrics, int maxRunWidth) {
    QString out;
    out.reserve(text.size() + text.size() / 8);
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
    qsizetype start = 0;
    int runWidth = 0;
    while (start < text.size()) {
        qsizetype end = graphemes.toNextBoundary();
        if (end <= start)
            end = text.size();
        const QStringView grapheme = QStringView(text).mid(start, end - start);
        if (grapheme.front().isSpace() || grapheme.front() == kZeroWidthSpace) {
            runWidth = 0;
        } else {
            const int width = metrics.horizontalAdvance(grapheme.toString());
            if (runWidth > 0 && runWidth + width > maxRunWidth) {
                out += kZeroWidthSpace;
                runWidth = 0;
            }
            runWidth += width;
        }
        out += grapheme;
        start = end;
    }
    return out;
}

}  // namespace

QString ShownMessage(const QString& message, const QFontMetrics& metrics, int maxRunWidth) {
    if (message.size() <= kLongestShownWhole && LineBreaks(message) <= kMostLineBreaksShownWhole)
        return Breakable(message, metrics, maxRunWidth);
    return Breakable(Head(message, kHeadLength), metrics, maxRunWidth) + kEllipsis +
           Breakable(Tail(message, kTailLength), metrics, maxRunWidth);
}
