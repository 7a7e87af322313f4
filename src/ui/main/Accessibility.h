#pragma once

class TFormAbout;
class TFormLogo;
class TFormV;
class TMain;

// What the program adds for a pupil who works with a screen reader or the keyboard alone, with
// nothing visible changed: every control of the main window, the vector editor, the About window
// and the notice gets the name and description a screen reader says for it (the panel's rows
// name themselves as their captions change), and F10 opens the main menu, as Alt does. The captions
// of the menus stay as they are, without underlined letters; from the open menu the arrow keys,
// Enter and Escape reach every command.
void MakeAccessible(TMain& main, TFormV& formV, TFormAbout& formAbout, TFormLogo& formLogo);
