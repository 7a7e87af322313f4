#pragma once

// Opens a file for reading only when what it names is a regular file, or a link to one:
// a FIFO, a folder, a device or a dangling link counts as no file. The kind is judged on
// what the open call opened, so a name changed after an earlier check is judged too, and
// the open never waits for a FIFO's writer. Returns the descriptor, or -1.
int OpenRegularFile(const char* nativePath);

// Closes a descriptor OpenRegularFile returned.
void CloseFile(int descriptor);

// Whether anything at all stands under the name: a file of any kind, readable or not, or a
// link, even one that leads nowhere.
bool NameTaken(const char* nativePath);
