#pragma once

#include <QDialog>

// The About window: the product name and a looping animation clip.
class TFormAbout : public QDialog {
    Q_OBJECT
public:
    explicit TFormAbout(QWidget* parent = nullptr);

    // Shows the window and starts the clip "Cool.avi" from the working directory;
    // throws when the clip cannot be opened (the window stays shown).
    void ShowAndPlay();

public slots:
    void BitBtn1Click();
};
