#pragma once

#include <QDialog>

// The start-up notice: a beta version, with apologies.
class TFormLogo : public QDialog {
    Q_OBJECT
public:
    explicit TFormLogo(QWidget* mainWindow);

public slots:
    void BitBtn1Click();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* main_;
};
