// Any bytes as a lesson file's text.
//
// ReadLesson either gives a lesson or refuses with LessonFormatError, never another error; a
// lesson it gives is one the writer writes, and that text reads back to a lesson whose text is
// the same again, so a file opened and saved comes out as it went in.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/lesson/LessonFile.h"

using namespace kinemor;

namespace {

[[noreturn]] void Violation(const char* what) {
    std::fprintf(stderr, "property violated: %s\n", what);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Lesson lesson;
    try {
        lesson = ReadLesson(text);
    } catch (const LessonFormatError&) {
        return 0;
    }
    std::string written;
    try {
        written = WriteLesson(lesson);
    } catch (const LessonFormatError&) {
        Violation("a lesson the reader took cannot be written");
    }
    try {
        if (WriteLesson(ReadLesson(written)) != written)
            Violation("a written lesson reads back to another text");
    } catch (const LessonFormatError&) {
        Violation("a written lesson cannot be read");
    }
    return 0;
}
