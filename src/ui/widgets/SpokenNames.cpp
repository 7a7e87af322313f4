#include "ui/widgets/SpokenNames.h"

#include <QComboBox>
#include <QLabel>
#include <QString>
#include <QWidget>

void NameControls(QWidget& window, std::initializer_list<SpokenName> names) {
    for (const SpokenName& entry : names) {
        QWidget* control = window.objectName() == QLatin1String(entry.objectName)
                               ? &window
                               : window.findChild<QWidget*>(QLatin1String(entry.objectName));
        if (control == nullptr) qFatal("no control %s to name", entry.objectName);
        SetSpokenName(*control, QString::fromUtf16(entry.name));
        if (entry.description != nullptr)
            SetSpokenDescription(*control, QString::fromUtf16(entry.description));
    }
}

void SetSpokenName(QWidget& widget, const QString& name) {
    if (widget.accessibleName() != name) widget.setAccessibleName(name);
}

void SetSpokenDescription(QWidget& widget, const QString& description) {
    if (widget.accessibleDescription() != description) widget.setAccessibleDescription(description);
}

QString SelectorName(const QString& entry) {
    if (entry.isEmpty()) return QStringLiteral("Выбор объекта");
    return QStringLiteral("Выбор объекта: ") + entry;
}

QString VectorButtonName(const QString& rowCaption) {
    return QStringLiteral("Изменить направление вектора (") + rowCaption + u')';
}

void NamePanelControls(QWidget& window) {
    // The fields and the "..." buttons take their names from their rows' captions, which
    // change with the shown entry.
    NameControls(window,
                 {
                     {"ComboBox1", u"Выбор объекта", u"Окружающая среда или одно из тел опыта"},
                 });
    // On Linux a screen reader hears a combo box's text as its name and takes its label from a
    // label whose buddy it is. The selector has none on the screen: it gets one never shown.
    auto* selector = window.findChild<QComboBox*>(QStringLiteral("ComboBox1"));
    // The arrow keys change the entry without opening the list.
    // On Linux the toolkit gives a combo box's entry as its name, which a screen reader reads
    // again when told the name changed; the toolkit tells it only when the name property
    // changes, so the property carries the entry.
    const auto nameEntry = [selector] {
        SetSpokenName(*selector, SelectorName(selector->currentText()));
    };
    QObject::connect(selector, &QComboBox::currentIndexChanged, selector, nameEntry);
    QObject::connect(selector, &QComboBox::currentTextChanged, selector, nameEntry);
    nameEntry();
    auto* label = new QLabel(QStringLiteral("Выбор объекта"), selector->parentWidget());
    label->setObjectName(QStringLiteral("ComboBox1Label"));
    label->setBuddy(selector);
    label->hide();
    // Buttons 4 to 6 have no action (and are never shown).
    const QString vectorHint = QStringLiteral("Открывает окно «Координаты вектора»");
    for (int row = 1; row <= 3; ++row)
        if (auto* button =
                window.findChild<QWidget*>(QStringLiteral("Button") + QString::number(row)))
            SetSpokenDescription(*button, vectorHint);
}

void NameEditorControls(QWidget& editor) {
    NameControls(editor, {
                             {"Edit1", u"Координата \u0425", nullptr},
                             {"Edit2", u"Координата Y", nullptr},
                             {"Edit3", u"Координата Z", nullptr},
                             {"Ok", u"Ok", u"Записать вектор и закрыть окно"},
                             {"Cancel", u"Отмена", u"Закрыть окно, ничего не меняя"},
                         });
}
