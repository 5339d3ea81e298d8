#pragma once

#include <QString>

class QLabel;

// The caption a window gives a result label: the label beside it that names the quantity. The
// spoken results and the report read it from here.
void SetResultCaption(QLabel& result, QLabel& caption);

// The caption of a result label, without the ":" or "=" that leads to its value; empty for a
// label that was given none.
QString ResultCaption(const QLabel& result);

// A caption's text as the window shows it, without the ":" or "=" that leads to its value.
QString CaptionText(const QString& text);
