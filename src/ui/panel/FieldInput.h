#pragma once

class QFocusEvent;
class QKeyEvent;
class QWidget;

// Input rules shared by the number fields of the property panel and the vector editor.

// Whether a key may reach the field: digits, ",", "-", ".", Backspace and the cursor keys do;
// letters, blanks, "+" and the Ctrl shortcuts (clipboard, undo) are swallowed. Enter is the
// caller's business.
bool FieldTakesKey(const QKeyEvent& event);

// Whether a focus loss hands the focus to another control. The window being deactivated (a
// message box, another window) or a menu opening leaves the field as the window's focus, so
// nothing is stored then; this also keeps the error box of a refused conversion from running
// the same handler again.
bool LosesFocusToAnotherControl(const QFocusEvent& event, const QWidget& field);

// Enter or Return, the key that confirms a field.
bool IsEnterKey(const QKeyEvent& event);
