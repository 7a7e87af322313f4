#pragma once

#include <functional>

class QEvent;
class QFocusEvent;
class QInputMethodEvent;
class QKeyEvent;
class QString;
class QWidget;

// Input rules shared by the number fields of the property panel and the vector editor.

// Whether text may be inserted into a field: digits, ",", "-" and "." only. A text with any
// other character is refused whole.
bool FieldTakesText(const QString& text);

// Whether a key may reach the field, judged by the character the key produces, as the keyboard
// makes it: digits, ",", "-", "." and Backspace do, and so do the cursor keys, which produce none;
// letters, blanks, "+" and every control character are swallowed. With Ctrl a key produces a
// control character (Ctrl+C 3, Ctrl+V 22, Ctrl+Enter a line feed, 10) or nothing, so the clipboard
// shortcuts and undo are swallowed too. Enter is the caller's business.
bool FieldTakesKey(const QKeyEvent& event);

// Whether the key produces a carriage return (13), the character that confirms a field: Enter or
// the keypad's Enter, alone or with Shift. Ctrl+Enter produces a line feed, Alt+Enter nothing.
bool IsEnterKey(const QKeyEvent& event);

// Text from an input method (a dead key and its letter, a compose sequence, an on-screen
// keyboard) arrives as one commit, not as key presses. A commit the field does not take is
// dropped whole: the field is sent the same event without it, so a composition in progress is
// still shown and cleared. Returns true when the event was used up here and must not reach
// the field.
bool FilterInputMethod(QWidget& field, const QInputMethodEvent& event);

// Whether a focus loss hands the focus to another control. The window being deactivated (a
// message box, another window) or a menu opening leaves the field as the window's focus, so
// nothing is stored then; this also keeps the error box of a refused conversion from running
// the same handler again.
bool LosesFocusToAnotherControl(const QFocusEvent& event, const QWidget& field);

// What an event watched on a number field does, the same in the panel and the editor. Leaving
// the field for another control stores its text through store, guarded so that a refused text
// shows the error box before the field's own focus-out handling and goes no further. While the
// field is enabled, a key press goes to keyPress and an input-method commit through the text
// rule. Returns true when the event is used up and must not reach the field.
bool NumberFieldEvent(QWidget& field, QEvent& event, const std::function<void()>& store,
                      const std::function<bool(QKeyEvent&)>& keyPress);
