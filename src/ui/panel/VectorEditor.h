#pragma once

#include <QDialog>
#include <array>

#include "core/model/Vec3.h"

class PropertyPanel;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
struct Model;

// The vector editor: edits a copy of one vector and writes it back on Ok. It is not modal:
// while it is open the main window is disabled, so the main window's timers go on.
class TFormV : public QDialog {
    Q_OBJECT
  public:
    TFormV(QWidget* mainWindow, Model& model, PropertyPanel& panel);

    // The copy being edited.
    Vec3 EditVec;
    // Which vector Ok writes back: 1 gVec, 2 EVec, 3 BVec, 4 the shown body's V.
    int EditKind = 0;

    void OpenVectorEditor(const QString& caption);
    void ShowVector();

    void setVisible(bool visible) override;

  public slots:
    // Store the field's text into its component (a failed conversion throws ConversionError
    // and stores nothing), then show the vector again. The unchanged text of a value no text
    // can name ("INF", "NAN") stores nothing and raises nothing.
    void Edit1Exit();
    void Edit2Exit();
    void Edit3Exit();
    void BitBtn1Click();
    void CancelClick();
    // Escape: the same as Cancel.
    void reject() override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    // Each returns true when the key is used up and must not reach the field.
    bool Edit1KeyPress(QKeyEvent& key);
    bool Edit2KeyPress(QKeyEvent& key);
    bool Edit3KeyPress(QKeyEvent& key);
    bool EditKeyPress(int index, QKeyEvent& key);
    void EditExit(int index);
    void FormClose();
    int IndexOf(QObject* field) const;

    QWidget* main_;
    Model& model_;
    PropertyPanel& panel_;
    std::array<QLabel*, 3> labels_{};
    std::array<QLineEdit*, 3> edits_{};
    QLabel* label5_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
};
