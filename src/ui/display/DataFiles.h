#pragma once

#include <QString>

// Where the program's data files (the sprites, the clip) are read from. The working
// directory comes first, as it always did: a user may put their own obj1.bmp there. An
// installed program started from anywhere else (a terminal in the home folder) falls back
// on the data folder installed with it. When neither holds a file that can be read, the
// error names the folder the file was read from: the installed folder when only it has
// something under the name (a FIFO, a file the user may not read, a link to nothing), else
// the working directory, the folder the user knows. Only a regular file, or a link to one,
// that opens for reading counts as there (OpenRegularFile).
struct DataFileChoice {
    // What to open. In the working directory the bare file name, relative to it: a folder
    // whose name is not valid UTF-8 has no text path that leads back to it.
    QString Path;
    // The folder named in an error; its text may be a lossy rendering of the real name.
    QString Folder;
};
DataFileChoice ChooseDataFile(const QString& fileName);

// The same rule with the working directory and the program's own folder given; an empty
// programDir means no installed data folder.
DataFileChoice ChooseDataFile(const QString& fileName, const QString& workingDir,
                              const QString& programDir);

// The folder of the choices above.
QString DataFileFolder(const QString& fileName);
QString DataFileFolder(const QString& fileName, const QString& workingDir,
                       const QString& programDir);

// The data folder of an installed program: share/kinemor beside the folder the program
// is in (<prefix>/bin/kinemor reads <prefix>/share/kinemor). Found from the program's own
// place, never from a path fixed at build time, so the installed tree may be moved.
QString InstalledDataFolder(const QString& programDir);
