#pragma once

#include <initializer_list>

class QString;
class QWidget;

// What a screen reader says for a control: its accessible name and, where the control has a
// hint or does more than its name tells, a description. Nothing on the screen changes.

struct SpokenName {
    const char* objectName;
    const char16_t* name;
    const char16_t* description; // null for none
};

// Gives the window's controls, found by object name, their names and descriptions. A name that
// names no control is a mistake in the table and stops the program at once.
void NameControls(QWidget& window, std::initializer_list<SpokenName> names);

// Sets the name, or the description, only when it changes: a refresh that runs on every tick
// then costs a comparison and tells the screen reader nothing new.
void SetSpokenName(QWidget& widget, const QString& name);
void SetSpokenDescription(QWidget& widget, const QString& description);

// The names of the property panel's and the vector editor's controls that do not change.
void NamePanelControls(QWidget& window);
void NameEditorControls(QWidget& editor);

// The selector's name with its entry: "Выбор объекта: Объект 2".
QString SelectorName(const QString& entry);

// The name of a row's "..." button, after the row's caption.
QString VectorButtonName(const QString& rowCaption);
