#pragma once

class QWidget;

// The main window takes no input while any window that keeps it from use is open: the
// start-up notice and the vector editor. Either may open while the other is up (the notice
// is due 50 ms after "LogoAboutBeta", time enough to press a panel's "..."), so neither may
// enable the main window on closing while the other is still open.

// Marks window as one that keeps the main window from use while it is shown.
void MarkLocksMainWindow(QWidget& window);

// Called by such a window as it closes: enables mainWindow unless another marked window is
// still shown.
void ReleaseMainWindow(QWidget& mainWindow, const QWidget& closing);
