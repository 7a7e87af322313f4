#pragma once

// Qt's own texts (the file dialogs' buttons, a field's context menu, the standard buttons) in
// Russian, as the rest of the program is, from the translations Debian installs with
// qt6-translations-l10n. Without them installed Qt's English texts stay. Installed once for
// the application; a second call does nothing.
void LoadQtTranslations();
