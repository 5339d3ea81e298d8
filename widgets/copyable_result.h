#pragma once

class QLabel;

// Lets the user select a result label's text with the mouse and copy it, with Ctrl+C or from a
// context menu of "Копировать" and "Выделить всё". The label takes the focus on a click, never
// through Tab, and looks as before until something is selected in it.
void MakeResultCopyable(QLabel& label);
