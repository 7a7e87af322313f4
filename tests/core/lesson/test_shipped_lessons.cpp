/*
 * Opens each lesson in the table from the source tree, looks for its title in both guides, writes
 * it back to the same text and runs it for 100 ticks to see that the numbers stay finite. An
 * experiment, which has a slot above 0, is then compared with that slot in a second model. A new
 * lesson needs a row in the table and its title in both guides; without the row it is not tested.
 */
#include "support/CoreTest.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>

#include "core/lesson/LessonFile.h"
#include "core/lesson/LessonScene.h"
#include "core/motion/StepKernel.h"
#include "support/Scripted.h"

using namespace kinemor;

// The shelf of ready lessons as the package installs it: each one opens, runs, and reads back
// to the same text; the six experiments are the menu's own.

namespace {

// Binary mode keeps line ends as they are, which the comparison with the writer's text needs. A
// file that cannot be opened gives an empty string, and the caller checks for that.
std::string Source(const std::string& path) {
    std::ifstream in(std::string(KINEMOR_SOURCE_DIR) + "/" + path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool SameBits(double a, double b) {
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

struct Shelf {
    const char* Name;
    int Slot; // the experiment it is, 0 for a lesson of the shelf's own
    int Bodies;
};
const Shelf Lessons[] = {
    {"01-orbit-yz", 1, 2},         {"02-throw-at-angle", 2, 1},  {"03-vertical-throw", 3, 1},
    {"04-two-bodies-yz", 4, 2},    {"05-orbit-xz", 5, 2},        {"06-two-bodies-xz", 6, 2},
    {"07-three-angles", 0, 3},     {"08-two-masses-fall", 0, 2}, {"09-horizontal-throw", 0, 1},
    {"10-planet-two-moons", 0, 3}, {"11-like-charges", 0, 2},    {"12-fountain-of-100", 0, 100},
};

} // namespace

class ShippedLessonsTest {
  public:
    void opensAndRuns_data() {
        AddColumn<std::string>("name");
        AddColumn<int>("slot");
        AddColumn<int>("bodies");
        for (const Shelf& s : Lessons)
            NewRow(s.Name) << std::string(s.Name) << s.Slot << s.Bodies;
    }
    void opensAndRuns() {
        FETCH(std::string, name);
        FETCH(int, slot);
        FETCH(int, bodies);
        const std::string text = Source("data/lessons/" + name + ".kinemor");
        VERIFY2(!text.empty(), "no file " + name);
        const Lesson lesson = ReadLesson(text);
        VERIFY(!lesson.Title.empty());
        // Counts bytes, not letters: a Cyrillic letter takes two in UTF-8.
        VERIFY(lesson.Description.size() > 100);
        // The guide names every lesson of the shelf under its title.
        VERIFY(Source("docs/guide.ru.md").find("**«" + lesson.Title + "»**") != std::string::npos);
        VERIFY(Source("docs/guide.en.md").find("**«" + lesson.Title + "»**") != std::string::npos);
        // The file is the writer's own text: what a save of it writes again.
        COMPARE(WriteLesson(lesson), text);

        TestModel t;
        StartHeadless(t);
        OpenLessonScene(*t, lesson);
        COMPARE(t->Scene.Count, bodies);
        COMPARE(t->Menuu.Saves[0].Item.Count, bodies);
        // Uses StepAll, the ordinary step, without naming a kernel.
        for (int tick = 0; tick < 100; ++tick)
            StepAll(*t);
        for (int k = 1; k <= t->Scene.Count; ++k) {
            const TObj& o = t->Scene.Objs(k);
            for (double v : {o.Pos.X, o.Pos.Y, o.Pos.Z, o.V.X, o.V.Y, o.V.Z})
                VERIFY2(std::isfinite(v), "body " + std::to_string(k) + " left the numbers");
        }
        if (slot == 0) return;

        // An experiment's file holds what its slot holds.
        TestModel menu;
        // A fresh model, because opening the lesson in the first one has filled its slot 0 and the
        // run has moved its bodies.
        StartHeadless(menu);
        const TSaves& saved = menu->Menuu.Saves[slot];
        COMPARE(static_cast<int>(lesson.Bodies.size()), saved.Item.Count);
        COMPARE(lesson.Counter, saved.Counter);
        COMPARE(lesson.Nature.g, saved.Nature.g);
        // Experiment 1 is the exception: its second body is the one selected.
        COMPARE(lesson.Current, slot == 1 ? 2 : 1);
        // The menu's titles count from 0 and the slots from 1, so slot 1 has Titles[0]. The menu
        // puts "- " before a title and the file does not.
        COMPARE("- " + lesson.Title, menu->Menuu.Titles[slot - 1]);
        for (int k = 1; k <= saved.Item.Count; ++k) {
            const TObj& o = saved.Item.Objs(k);
            // Objs counts from 1 and the lesson's list from 0.
            const LessonBody& b = lesson.Bodies[k - 1];
            COMPARE(b.Name, o.Name);
            for (auto [got, want] : {std::pair{b.Mass, o.Mass},
                                     {b.Pos.X, o.Pos.X},
                                     {b.Pos.Y, o.Pos.Y},
                                     {b.Pos.Z, o.Pos.Z},
                                     {b.V.X, o.V.X},
                                     {b.V.Y, o.V.Y},
                                     {b.V.Z, o.V.Z},
                                     {b.Speed, o.Speed}})
                VERIFY(SameBits(got, want));
        }
    }
};

CORE_TEST_MAIN(ShippedLessonsTest, DATA_TEST(opensAndRuns))
