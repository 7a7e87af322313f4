#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/Environment.h"
#include "core/model/Vec3.h"

namespace kinemor {

// A lesson file (".kinemor"): a scene prepared at home and opened in class. UTF-8 JSON, laid out
// in docs/lesson-format.md. Its numbers read back to the bit; a value no JSON number can hold
// is the text the panel shows for it, "INF", "-INF" or "NAN".

// The format's version: a reader takes every file of its own major version, ignoring the fields
// a later minor version adds, and refuses a later major version.
inline constexpr int LessonFormatMajor = 1;
inline constexpr int LessonFormatMinor = 0;
// What the "format" field of every lesson says.
inline constexpr std::string_view LessonFormatName = "kinemor-lesson";

// Nothing longer is read: the largest lesson, 100 bodies with long names and a long
// description, takes well under a tenth of it.
inline constexpr std::size_t LessonFileLimit = 1024 * 1024;
// The longest texts a lesson may hold, in bytes of UTF-8.
inline constexpr std::size_t LessonNameLimit = 256;
inline constexpr std::size_t LessonTitleLimit = 1024;
inline constexpr std::size_t LessonDescriptionLimit = 16 * 1024;

// One body as a lesson keeps it.
struct LessonBody {
    std::string Name;
    double Mass = 0;
    double Charge = 0;
    Vec3 Pos;
    Vec3 V;
    double Speed = 0;
    int Picture = 1; // the sprite file it wears, "obj<n>.bmp", 1 to 3
};

// Everything a lesson holds: what a slot holds, what the teacher reads about it, and the
// views of "Сервис" it is shown with.
struct Lesson {
    std::string Title;
    std::string Description;
    TNature Nature;
    std::vector<LessonBody> Bodies;
    int Current = 1; // the selector entry shown: 0 the environment, k body k
    int Counter = 0; // the number the last body made for the scene was given
    int Rate = 1;    // the speed factor, 1 to 9
    bool Trails = false;
    bool Arrows = false;
    bool Instruments = false;
    bool Marks = false;    // "Отметки на траектории"
    bool KeptRuns = false; // "Сохранять следы прошлых опытов"
};

// Why a text is not a lesson this program can open: a Russian sentence without the file's name,
// which the caller knows and adds.
class LessonFormatError : public std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The whole text of a lesson file. A lesson the reader would refuse (a text too long, a count
// outside its range) throws LessonFormatError rather than write a file that cannot be opened.
std::string WriteLesson(const Lesson& lesson);

// Reads the whole text before it gives anything back; throws LessonFormatError for anything
// that is not a lesson of this format's major version.
Lesson ReadLesson(std::string_view text);

} // namespace kinemor
