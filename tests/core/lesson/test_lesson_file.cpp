/*
 * Checks the lesson text in both directions: what WriteLesson makes must come back from ReadLesson
 * with the same bits, and damaged text must be refused with a LessonFormatError that tells the
 * reason. Filled makes the lesson these cases start from, and Edited changes one piece of its
 * text, so that a refusal can be put down to that piece. The scene tests go through a running
 * model: one opens the saved scene in a second model and compares hashes of the motion, the other
 * makes sprite loading fail and checks that the scene is as before.
 */
#include "support/CoreTest.h"

#include <bit>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "core/lesson/LessonFile.h"
#include "core/lesson/LessonScene.h"
#include "core/motion/StepKernel.h"
#include "support/Scripted.h"

using namespace kinemor;

// The lesson file's text: every value back to the bit, every broken file refused with a reason.

namespace {

constexpr double Inf = std::numeric_limits<double>::infinity();

// Compares bits because == takes -0.0 and 0.0 as equal, which would let a lost sign through. NaN
// is the exception: one NaN matches another, whatever bits it carries.
bool SameBits(double a, double b) {
    if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

// A lesson whose every number is x, its body named name.
Lesson Filled(double x, const std::string& name) {
    // The signs differ between the components, and the second body has the numbers 1 to 9, so a
    // reader that mixes up fields or axes is caught even though the rest is all x.
    Lesson l;
    l.Title = name;
    l.Description = name;
    TNature& n = l.Nature;
    n.E = n.Gconst = n.g = n.B = n.K = n.Time = x;
    n.EVec = n.gVec = n.BVec = {x, -x, x};
    n.Name = name;
    l.Bodies.push_back({name, x, x, {x, x, -x}, {-x, x, x}, x, 3});
    l.Bodies.push_back({"второе", 1, 2, {3, 4, 5}, {6, 7, 8}, 9, 2});
    // The last value allowed with two bodies; a refused row changes it to 3.
    l.Current = 2;
    l.Counter = 7;
    l.Rate = 9;
    l.Trails = true;
    l.Arrows = false;
    l.Instruments = true;
    l.Marks = true;
    l.KeptRuns = false;
    return l;
}

// Puts the numbers in one list so that a single loop can compare them: 15 of the environment and 9
// of each body, 33 for a lesson from Filled. The order here decides the index given in a failure
// message.
std::vector<double> Numbers(const Lesson& l) {
    const TNature& n = l.Nature;
    std::vector<double> v{n.E, n.EVec.X, n.EVec.Y, n.EVec.Z, n.Gconst,
                          n.g, n.gVec.X, n.gVec.Y, n.gVec.Z, n.B,
                          n.K, n.BVec.X, n.BVec.Y, n.BVec.Z, n.Time};
    for (const LessonBody& b : l.Bodies)
        v.insert(v.end(),
                 {b.Mass, b.Charge, b.Pos.X, b.Pos.Y, b.Pos.Z, b.V.X, b.V.Y, b.V.Z, b.Speed});
    return v;
}

void CompareLessons(const Lesson& got, const Lesson& want) {
    const std::vector<double> a = Numbers(got);
    const std::vector<double> b = Numbers(want);
    // Has to come before the loops. Each body adds 9 numbers, so equal sizes also mean equal
    // counts of bodies, and the indexes into want stay in range.
    COMPARE(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i)
        VERIFY2(SameBits(a[i], b[i]), "number " + std::to_string(i) + " changed");
    COMPARE(got.Title, want.Title);
    COMPARE(got.Description, want.Description);
    COMPARE(got.Nature.Name, want.Nature.Name);
    for (std::size_t i = 0; i < got.Bodies.size(); ++i) {
        COMPARE(got.Bodies[i].Name, want.Bodies[i].Name);
        COMPARE(got.Bodies[i].Picture, want.Bodies[i].Picture);
    }
    COMPARE(got.Current, want.Current);
    COMPARE(got.Counter, want.Counter);
    COMPARE(got.Rate, want.Rate);
    COMPARE(got.Trails, want.Trails);
    COMPARE(got.Arrows, want.Arrows);
    COMPARE(got.Instruments, want.Instruments);
    COMPARE(got.Marks, want.Marks);
    COMPARE(got.KeptRuns, want.KeptRuns);
}

// A valid lesson's text with one piece replaced.
std::string Edited(const std::string& from, const std::string& to) {
    std::string text = WriteLesson(Filled(1.5, "Объект 1"));
    // Only the first match is replaced, so a piece found in several places changes in one. A piece
    // that is not found fails the test at once; otherwise a new layout from the writer would leave
    // the text whole and the case would check nothing.
    const std::size_t at = text.find(from);
    if (at == std::string::npos) FAIL("no " + from + " in the lesson text");
    return text.replace(at, from.size(), to);
}

// Commas go only between the bodies: one before the first would break the JSON, and the text would
// be refused for that instead of for the number of bodies.
std::string ManyBodies(int n) {
    std::string bodies;
    for (int i = 0; i < n; ++i)
        bodies += std::string(i ? "," : "") +
                  R"({"name":"a","mass":1,"charge":0,"position":[0,0,0],"velocity":[0,0,0],)"
                  R"("speed":0,"picture":1})";
    // The lesson's own list stays under a name no reader knows.
    return Edited("\"bodies\": [", "\"bodies\": [" + bodies + "],\"old\": [");
}

// Steps the model 100 ticks before it hashes, so the call changes the model: whatever is to be
// compared in the starting state must be compared earlier. The kernel is named so that both runs
// use the same one.
std::uint64_t RunHash(Model& m) {
    for (int tick = 0; tick < 100; ++tick)
        StepAllWith(m, StepKernel::Reference);
    std::uint64_t h = 0xCBF29CE484222325u;
    for (int k = 1; k <= m.Scene.Count; ++k) {
        const TObj& o = m.Scene.Objs(k);
        // Seven numbers of each body go in as 8 bytes each, lowest first. The multiplication after
        // each byte makes the order count, so two bodies that change places also change the hash.
        for (double v : {o.Pos.X, o.Pos.Y, o.Pos.Z, o.V.X, o.V.Y, o.V.Z, o.Speed}) {
            const auto bits = std::bit_cast<std::uint64_t>(v);
            for (int shift = 0; shift < 64; shift += 8) {
                h ^= (bits >> shift) & 0xFFu;
                h *= 0x100000001B3u;
            }
        }
    }
    return h;
}

} // namespace

class LessonFileTest {
  public:
    // The names are as awkward as the numbers: a tab, quotes, a backslash and a line break that
    // JSON has to escape, an empty name, and characters outside ASCII.
    void roundTrip_data() {
        AddColumn<double>("x");
        AddColumn<std::string>("name");
        AddColumn<bool>("russianLocale");
        NewRow("minus zero") << -0.0 << std::string("Объект 1") << false;
        NewRow("smallest subnormal") << 5e-324 << std::string("a\tb") << false;
        NewRow("largest double") << 1.7976931348623157e308 << std::string("\"кавычки\"") << false;
        NewRow("lowest double") << -1.7976931348623157e308 << std::string("\\") << false;
        NewRow("infinity") << Inf << std::string("Тело\nс переводом") << false;
        NewRow("minus infinity") << -Inf << std::string("") << false;
        NewRow("not a number") << std::numeric_limits<double>::quiet_NaN()
                               << std::string("ё\u00a0✓") << false;
        NewRow("a third") << 1.0 / 3 << std::string("Объект 2") << false;
        NewRow("0.1 under ru_RU") << 0.1 << std::string("Объект 3") << true;
        // Just below the smallest normal double, 2.2250738585072014e-308, so the last digits
        // matter as well as the decimal comma.
        NewRow("subnormal under ru_RU") << 2.2250738585072009e-308 << std::string("x") << true;
    }
    void roundTrip() {
        FETCH(double, x);
        FETCH(std::string, name);
        FETCH(bool, russianLocale);
        // The reader must not depend on the C library's decimal comma.
        if (russianLocale && !std::setlocale(LC_ALL, "ru_RU.UTF-8")) SKIP("no ru_RU.UTF-8 locale");
        const Lesson lesson = Filled(x, name);
        const std::string text = WriteLesson(lesson);
        const Lesson back = ReadLesson(text);
        // The locale belongs to the whole process, so it is put back before the first check that
        // can fail and leave the test. Writing and reading are both done by then.
        std::setlocale(LC_ALL, "C");
        CompareLessons(back, lesson);
        // Writing the result again also covers what CompareLessons does not look at, and holds the
        // writer to one text for one lesson.
        COMPARE(WriteLesson(back), text);
    }

    void refused_data() {
        AddColumn<std::string>("text");
        AddColumn<std::string>("reason");
        NewRow("empty") << std::string() << std::string("файл пуст");
        NewRow("blanks") << std::string(" \n\t ") << std::string("файл пуст");
        NewRow("truncated") << WriteLesson(Filled(1, "a")).substr(0, 200)
                            << std::string("текст испорчен или оборван");
        NewRow("not json") << std::string("BM\x36\x04 picture") << std::string("не файл урока");
        NewRow("other json") << std::string("{\"a\": 1}") << std::string("не файл урока");
        NewRow("a list") << std::string("[1, 2]") << std::string("не файл урока");
        NewRow("newer major") << Edited("\"1.0\"", "\"2.0\"")
                              << std::string("нужна более новая версия");
        NewRow("version text") << Edited("\"1.0\"", "\"один\"") << std::string("версия формата");
        NewRow("number not a number")
            << Edited("\"mass\": 1.5", "\"mass\": \"abc\"") << std::string("«bodies[0].mass»");
        // Unlike "abc" above, this string would convert to a number; the quotes alone must be
        // enough to refuse it.
        NewRow("text where a number belongs")
            << Edited("\"mass\": 1.5", "\"mass\": \"1.5\"") << std::string("должно быть число");
        NewRow("text where a count belongs")
            << Edited("\"rate\": 9", "\"rate\": \"9\"") << std::string("целым числом");
        // The largest double is about 1.8e308. Such a number is refused and not turned into
        // infinity, although a lesson that holds infinity does survive the round trip.
        NewRow("a number that overflows")
            << Edited("\"g\": 1.5", "\"g\": 1e999") << std::string("вне диапазона");
        // One body too many: a shipped lesson with 100 bodies opens.
        NewRow("101 bodies") << ManyBodies(101) << std::string("101 тел");
        NewRow("negative current")
            << Edited("\"current\": 2", "\"current\": -5") << std::string("«current» равно -5");
        NewRow("current past the bodies")
            << Edited("\"current\": 2", "\"current\": 3") << std::string("«current»");
        // Near 1e20, past even an unsigned 64-bit integer (about 1.8e19), so it must be caught
        // before it wraps into a plausible count.
        NewRow("huge counter") << Edited("\"counter\": 7", "\"counter\": 99999999999999999999")
                               << std::string("«counter»");
        NewRow("negative counter")
            << Edited("\"counter\": 7", "\"counter\": -1") << std::string("«counter»");
        NewRow("rate 0") << Edited("\"rate\": 9", "\"rate\": 0") << std::string("«rate»");
        NewRow("picture 4") << Edited("\"picture\": 3", "\"picture\": 4")
                            << std::string("«bodies[0].picture»");
        // The name alone fills 1024 KB, so the rest of the text takes the whole over the limit.
        // The reason is the size of the text, not the length of the name as in the next row.
        NewRow("a name of a megabyte")
            << Edited("\"name\": \"Объект 1\"", "\"name\": \"" + std::string(1 << 20, 'x') + "\"")
            << std::string("больше 1024 КБ");
        NewRow("a name too long") << Edited("\"name\": \"Объект 1\"",
                                            "\"name\": \"" + std::string(300, 'x') + "\"")
                                  << std::string("«bodies[0].name» длиннее 256");
        // 0xD0 opens a two-byte character but 0x28 cannot continue it, and 0xFF occurs nowhere in
        // UTF-8.
        NewRow("invalid UTF-8") << Edited("Объект 1", "\xd0\x28\xff") << std::string("испорчен");
        // Renaming the key makes one field missing and another unknown; the reason must name the
        // missing one, since unknown fields are let through.
        NewRow("a field missing") << Edited("\"charge\"", "\"charges\"")
                                  << std::string("нет поля «bodies[0].charge»");
        // Takes out the first of the three numbers together with its line break, so the match
        // depends on the writer's indentation.
        NewRow("a vector of two") << Edited("\"position\": [\n        1.5,", "\"position\": [")
                                  << std::string("списком из трёх чисел");
        // The added brace is never closed, so this is refused as broken JSON before the type of
        // the field comes into question.
        NewRow("bodies not a list")
            << Edited("\"bodies\": [", "\"bodies\": {\"a\":[") << std::string("испорчен");
    }
    void refused() {
        FETCH(std::string, text);
        FETCH(std::string, reason);
        // Only a LessonFormatError counts as a refusal. The reason is looked for as a part of the
        // message, so the wording around it may change.
        try {
            ReadLesson(text);
        } catch (const LessonFormatError& e) {
            const std::string what = e.what();
            VERIFY2(what.find(reason) != std::string::npos, "the reason given: " + what);
            return;
        }
        FAIL("the text was read as a lesson");
    }

    // A later minor version may add fields; this reader reads the rest.
    void newerMinorRead() {
        // The replacement runs on past the version's value and so slips two unknown fields in
        // behind it, one an object and one a list.
        const std::string text =
            Edited("\"1.0\"", "\"1.7\", \"sound\": {\"on\": true}, \"extra\": [1, 2]");
        CompareLessons(ReadLesson(text), Filled(1.5, "Объект 1"));
    }

    // The marks and the kept runs came after the first lessons: a file without them has them off.
    void optionalViewsOff() {
        // The piece starts at the comma after the field before, so that the JSON stays valid once
        // both fields are gone.
        const std::string text = Edited(",\n  \"marks\": true,\n  \"keptRuns\": false", "");
        const Lesson l = ReadLesson(text);
        COMPARE(l.Marks, false);
        COMPARE(l.KeptRuns, false);
        COMPARE(l.Instruments, true);
        // Optional means that the field may be absent: one that is there with a number in place of
        // true or false is still refused.
        VERIFY_THROWS(LessonFormatError, ReadLesson(Edited("\"marks\": true", "\"marks\": 1")));
    }

    // A lesson no reader would take is not written.
    void unwritable() {
        Lesson l = Filled(1, "a");
        l.Bodies.assign(101, l.Bodies[0]);
        VERIFY_THROWS(LessonFormatError, WriteLesson(l));
        // Starts from a fresh lesson so that the long name is its only fault; the 101 bodies would
        // be refused by themselves.
        l = Filled(1, std::string(300, 'n'));
        VERIFY_THROWS(LessonFormatError, WriteLesson(l));
    }

    // Each experiment saved and opened in another program runs the same 100 ticks to the bit.
    void reopenedSceneRunsTheSame_data() {
        AddColumn<int>("slot");
        for (int slot = 1; slot <= 6; ++slot)
            NewRow(std::to_string(slot).c_str()) << slot;
    }
    void reopenedSceneRunsTheSame() {
        FETCH(int, slot);
        TestModel original;
        StartHeadless(original);
        LoadSlot(*original, slot);
        // Current and Rate are set before the slot is saved and the text is made, so the values
        // checked in the second model can only have come through the file.
        original->Scene.Current = 1;
        original->Tempo.Rate = 3;
        SaveSlot(*original, 0);
        const std::string text = WriteLesson(LessonOfScene(*original));

        TestModel reopened;
        StartHeadless(reopened);
        OpenLessonScene(*reopened, ReadLesson(text));
        // The starting state is compared first, because RunHash below moves both models on.
        COMPARE(reopened->Scene.Count, original->Scene.Count);
        COMPARE(reopened->Scene.Current, 1);
        COMPARE(reopened->Tempo.Rate, 3);
        COMPARE(reopened->Menuu.Cur, 0);
        COMPARE(reopened->Menuu.Saves[0].Counter, original->Menuu.Saves[0].Counter);
        COMPARE(reopened->Menuu.Saves[0].Item.Count, original->Scene.Count);
        COMPARE(reopened.Host.Entries, original.Host.Entries);
        for (int k = 1; k <= original->Scene.Count; ++k)
            COMPARE(reopened->Scene.Objs(k).Picture, original->Scene.Objs(k).Picture);
        const std::uint64_t want = RunHash(*original);
        COMPARE(RunHash(*reopened), want);
    }

    // A sprite that cannot be loaded leaves the scene, the slots and the numbering as they were.
    void spriteFailureChangesNothing() {
        TestModel t;
        StartHeadless(t);
        LoadSlot(*t, 2);
        SaveSlot(*t, 0);
        const std::string before = WriteLesson(LessonOfScene(*t));
        // Going through the writer and the reader first shows that the lesson itself is good,
        // which leaves the sprites as the cause of the failure below.
        const Lesson lesson = ReadLesson(WriteLesson(Filled(4, "x")));
        t.Host.FailLoads = true;
        VERIFY_THROWS(std::runtime_error, OpenLessonScene(*t, lesson));
        // The whole scene is compared as text, so a change in one field is enough to fail.
        COMPARE(WriteLesson(LessonOfScene(*t)), before);
        // The refused lesson has two bodies, so a slot overwritten before the failure would show 2
        // here.
        COMPARE(t->Menuu.Saves[0].Item.Count, 1);
        COMPARE(t.Host.Entries.size(), std::size_t{2});
    }
};

CORE_TEST_MAIN(LessonFileTest, DATA_TEST(roundTrip), DATA_TEST(refused), TEST(newerMinorRead),
               TEST(optionalViewsOff), TEST(unwritable), DATA_TEST(reopenedSceneRunsTheSame),
               TEST(spriteFailureChangesNothing))
