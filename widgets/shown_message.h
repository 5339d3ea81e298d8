#pragma once

#include <QFontMetrics>
#include <QString>

// What the error box shows of a message so that the box fits on any screen, whatever a field
// held: a message of at most 300 characters and 8 line breaks is shown whole; a longer one by its
// first 200 and last 100 characters around an ellipsis, with at most 4 line breaks in each part.
// A run without a break opportunity wider than `maxRunWidth` pixels in `metrics` gets zero-width
// spaces, so that the box can wrap it. The whole message stays available to copying and to
// screen readers (error_box.cpp).
QString ShownMessage(const QString& message, const QFontMetrics& metrics, int maxRunWidth);
