#pragma once

#include <QString>
#include <string>

#include "core/lesson/LessonFile.h"

class QWidget;

// The file dialogs' filters: the lessons first, then anything.
inline constexpr const char16_t* LessonFilter = u"Опыты Кинемора (*.kinemor)";
inline constexpr const char16_t* AnyFileFilter = u"Все файлы (*)";
inline constexpr const char* LessonSuffix = "kinemor";

// The shelf of ready lessons: "lessons" in the working directory, where the build folder keeps
// the checkout's copy, else the one installed with the program (<prefix>/share/kinemor/lessons).
QString LessonShelfFolder();
QString LessonShelfFolder(const QString& workingDir, const QString& programDir);

// Reads a lesson file whole: only a regular file, or a link to one, of at most LessonFileLimit
// bytes, and never waiting on a FIFO. Throws std::runtime_error with a Russian message that
// names the file and what is wrong with it.
kinemor::Lesson ReadLessonFile(const QString& path);

// Writes the lesson atomically (a temporary file renamed over the old one): a failure leaves
// the old file as it was and throws std::runtime_error with a Russian message naming the file
// and the reason.
void WriteLessonFile(const QString& path, const kinemor::Lesson& lesson);

// The two dialogs of "Фаил" and what they remember between uses: the last file opened or saved,
// and the title and description of the lesson on the screen, which a save keeps.
class LessonDialogs {
  public:
    // The chosen file, or empty when the user cancelled. The first open starts on the shelf.
    QString ChooseOpen(QWidget* parent);
    // Proposes the last file used; a name without an extension gets ".kinemor".
    QString ChooseSave(QWidget* parent);

    // A file opened or saved: the next dialog proposes it.
    void Used(const QString& path, const kinemor::Lesson& lesson);
    // The title a save gives the lesson: the opened lesson's, else the file's own name.
    std::string TitleFor(const QString& path) const;
    const std::string& Description() const { return description_; }

  private:
    QString last_;
    std::string title_;
    std::string description_;
};
