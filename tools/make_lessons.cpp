// Writes the shelf of ready lessons, data/lessons/*.kinemor: the six built-in experiments as the
// menu loads them, and the lessons made for the shelf. Built against the core:
//   cmake --build build --target kinemor_core &&
//   g++ -std=c++20 -O2 -Isrc tools/make_lessons.cpp build/libkinemor_core.a -o /tmp/make_lessons &&
//   /tmp/make_lessons data/lessons
#include <cmath>
#include <cstdio>
#include <fstream>
#include <numbers>
#include <string>

#include "core/lesson/LessonFile.h"
#include "core/lesson/LessonScene.h"
#include "core/model/Model.h"
#include "core/model/RandomSource.h"

using namespace kinemor;

namespace {

// Draws nothing but zeros, so the model is set up the same way on each run and the lesson files
// don't change by chance.
class FirstDraw : public RandomSource {
  public:
    // Zero lies within the range for a positive bound of whatever size, so the bound can be
    // ignored.
    int Below(int) override { return 0; }
};

// File is a bare name, to which Write adds the folder and the extension. There is no title here:
// main takes it from the menu entry of the same slot, so the order of the table below must follow
// the slots.
struct Text {
    const char* File;
    const char* Description;
};

// The six experiments, in the menu's order.
const Text Experiments[] = {
    {"01-orbit-yz",
     "Лёгкое тело (10 кг) обращается по окружности радиусом 100 м вокруг тяжёлого (около 10²¹ "
     "кг) в вертикальной плоскости YZ; свободного падения нет (g = 0). Оборот длится около 24 с. "
     "Включите «Следы», чтобы увидеть окружность, и «Приборы», чтобы проследить, как сохраняется "
     "полная энергия."},
    {"02-throw-at-angle",
     "Тело брошено под углом к горизонту со скоростью около 48 м/с при g = 9,8 м/с² и летит по "
     "параболе. Сравните высоту и дальность полёта с формулами; по горизонтали тело движется "
     "равномерно, по вертикали — равноускоренно."},
    {"03-vertical-throw",
     "Тело брошено вертикально вверх со скоростью 40,83 м/с при g = 9,8 м/с². Поставьте опыт на "
     "паузу в верхней точке: скорость там равна нулю, высота — около 85 м, а время подъёма — "
     "около 4,2 с."},
    {"04-two-bodies-yz",
     "Два одинаковых тяжёлых тела (около 10²² кг) на расстоянии 200 м обращаются вокруг общего "
     "центра масс в плоскости YZ. Центр масс стоит на месте: проверьте это в окне «Приборы»."},
    {"05-orbit-xz",
     "Тот же опыт с орбитой, что и первый, но в плоскости XZ: лёгкое тело обращается вокруг "
     "тяжёлого по окружности радиусом 100 м. Сравните, как проекция показывает одну и ту же "
     "окружность в разных плоскостях."},
    {"06-two-bodies-xz",
     "Два одинаковых тяжёлых тела обращаются вокруг общего центра масс, как в четвёртом опыте, "
     "но в плоскости XZ."},
};

// Replaces a file of the same name. The folder has to exist already, as ofstream creates none. A
// failure ends the whole program with status 1, and the lessons written before it stay on disk.
void Write(const std::string& folder, const std::string& name, const Lesson& lesson) {
    const std::string path = folder + "/" + name + ".kinemor";
    std::ofstream out(path, std::ios::binary);
    out << WriteLesson(lesson);
    // A stream that failed to open ignores the output and stays failed, so this one test covers
    // the opening too.
    if (!out) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        std::exit(1);
    }
}

// k counts from 1 and gives both the name and the picture, which cycles through 1, 2, 3: body 5
// gets (5 - 1) % 3 + 1 = 2. The speed is worked out from v here, so the two agree in the file;
// code that changes v later must renew it.
LessonBody Body(int k, double mass, Vec3 pos, Vec3 v, double charge = 0) {
    return {"Объект " + std::to_string(k), mass, charge, pos, v, SpeedOf(v), (k - 1) % 3 + 1};
}

// A lesson with the environment's defaults and g, bodies numbered from 1.
Lesson NewLesson(const char* title, const char* description, double g) {
    Lesson l;
    l.Title = title;
    l.Description = description;
    l.Nature.Init();
    // Set after Init, so that the caller's g is the one that stays.
    l.Nature.g = g;
    return l;
}

// Call it after the last body is added, since the counter is taken from the list's size. current
// counts bodies from 1.
void Finish(Lesson& l, int current) {
    l.Counter = static_cast<int>(l.Bodies.size());
    l.Current = current;
}

} // namespace

int main(int argc, char** argv) {
    const std::string folder = argc > 1 ? argv[1] : "data/lessons";
    NullHost host;
    FirstDraw random;
    Model m(host, random);
    m.Nature.Init();
    m.Scene.Init();
    m.Menuu.Init(m);
    m.Tempo.Init();
    for (int slot = 1; slot <= 6; ++slot) {
        // The slot is loaded into the model's scene and LessonOfScene then reads it back, so
        // changes meant for the lesson go between the two calls.
        LoadSlot(m, slot);
        // Set for each slot, so nothing is left over from the one before. In slot 1 body 2 is the
        // light one, which does the orbiting.
        m.Scene.Current = slot == 1 ? 2 : 1;
        Lesson l = LessonOfScene(m);
        // The zero draws would give all bodies the same sprite, so the pictures are dealt out
        // again in the cycle that Body uses.
        for (std::size_t i = 0; i < l.Bodies.size(); ++i)
            l.Bodies[i].Picture = static_cast<int>(i) % 3 + 1;
        const std::string& title = m.Menuu.Titles[slot - 1];
        // Cuts after the first space, however many bytes the dash takes. With no space find gives
        // npos, npos + 1 wraps to 0, and the title is kept whole.
        l.Title = title.substr(title.find(' ') + 1); // without the menu's dash
        l.Description = Experiments[slot - 1].Description;
        Write(folder, Experiments[slot - 1].File, l);
    }

    {
        Lesson l = NewLesson(
            "Три броска под углами 30°, 45° и 60°",
            "Три тела брошены с одинаковой скоростью 30 м/с под углами 30°, 45° и 60° к "
            "горизонту, рядом друг с другом (g = 9,8 м/с²). Под углом 45° тело улетает дальше "
            "всех, а броски под 30° и 60° падают почти в одну точку: дальность v²·sin 2α / g у "
            "них одна. Включены следы, чтобы параболы остались на экране, и отметки на "
            "траектории показанного тела: его верхняя точка и место падения.",
            9.8);
        const double v = 30;
        int k = 1;
        for (double degrees : {30.0, 45.0, 60.0}) {
            const double a = degrees * std::numbers::pi / 180;
            // The bodies start at X = -60, -20 and 20 and move only in Y and Z, so their paths lie
            // in parallel planes. The 45° throw covers 900 / 9.8 ≈ 92 m and lands near Y = -8.
            l.Bodies.push_back(Body(k, 10, {-60.0 + 40 * (k - 1), -100, 0},
                                    {0, v * std::cos(a), v * std::sin(a)}));
            ++k;
        }
        Finish(l, 1);
        l.Trails = true;
        l.Marks = true;
        Write(folder, "07-three-angles", l);
    }
    {
        Lesson l = NewLesson(
            "Два тела разной массы падают вместе",
            "С высоты 100 м одновременно отпущены два тела: 1 кг и 100 кг (g = 9,8 м/с²). Они "
            "падают рядом и достигают пола одновременно, через √(2h/g) ≈ 4,5 с: ускорение "
            "свободного падения не зависит от массы. Откройте «Приборы» и сравните высоты.",
            9.8);
        l.Bodies.push_back(Body(1, 1, {-30, 0, 100}, {0, 0, 0}));
        l.Bodies.push_back(Body(2, 100, {30, 0, 100}, {0, 0, 0}));
        Finish(l, 1);
        Write(folder, "08-two-masses-fall", l);
    }
    {
        Lesson l = NewLesson(
            "Горизонтальный бросок с высоты 100 м",
            "Урок из руководства, готовый к запуску: тело массой 10 кг брошено горизонтально со "
            "скоростью 25 м/с с высоты 100 м (g = 9,8 м/с²). Включены следы и «Приборы»: видна "
            "парабола, высота через время t равна h − g·t²/2, а кинетическая энергия растёт "
            "ровно настолько, насколько убывает потенциальная. Тело коснётся пола через 4,5 с в "
            "113 м от точки броска.",
            9.8);
        // Starting at Y = -100 leaves room for the flight: 25 m/s for 4.5 s ends near Y = 13.
        l.Bodies.push_back(Body(1, 10, {0, -100, 100}, {0, 25, 0}));
        Finish(l, 1);
        l.Trails = true;
        l.Instruments = true;
        Write(folder, "09-horizontal-throw", l);
    }
    {
        Lesson l = NewLesson(
            "Планета и две луны",
            "Две луны обращаются вокруг тяжёлой планеты (10²¹ кг): ближняя — по окружности "
            "радиусом 100 м в плоскости YZ, дальняя — радиусом 120 м в плоскости XZ (g = 0). "
            "Ближняя движется быстрее (25,8 м/с против 17,9 м/с) и делает оборот быстрее: за 24 с "
            "против 42 с. В Кинеморе притяжение убывает как 1/r⁵, поэтому скорость на круговой "
            "орбите v = √(G·M)/r², а сами круговые орбиты неустойчивы: ближняя луна сходит с "
            "орбиты примерно через оборот, дальняя — не закончив своего. Включены следы.",
            0);
        const double planet = 1e21;
        // With attraction falling as 1/r⁵, a circle needs v²/r = GM/r⁵, hence v = √(GM)/r². The
        // root is shared by both moons, and each divides it by its own radius squared.
        const double root = std::sqrt(l.Nature.Gconst * planet);
        l.Bodies.push_back(Body(1, planet, {0, 0, 0}, {0, 0, 0}));
        // Each moon's velocity is at right angles to its radius, and the radius is measured from
        // the origin, where the planet rests. Moving a moon or the planet means changing the
        // divisor as well.
        l.Bodies.push_back(Body(2, 10, {0, 0, 100}, {0, root / (100.0 * 100.0), 0}));
        l.Bodies.push_back(Body(3, 10, {120, 0, 0}, {0, 0, root / (120.0 * 120.0)}));
        Finish(l, 2);
        l.Trails = true;
        Write(folder, "10-planet-two-moons", l);
    }
    {
        Lesson l = NewLesson(
            "Одноимённые заряды отталкиваются",
            "Два тела по 1 кг с одинаковыми зарядами 0,1 Кл стоят в 30 м друг от друга; "
            "коэффициент закона Кулона K = 8,99·10⁹ Н·м²/Кл², свободного падения нет. Тела "
            "разлетаются, сначала быстро, потом всё медленнее: сила отталкивания убывает с "
            "расстоянием. Векторы скорости показывают, что тела движутся в противоположные "
            "стороны.",
            0);
        l.Nature.K = 8.99e9;
        // Equal masses and charges at Y = -15 and 15 make the motion a mirror image about Y = 0.
        l.Bodies.push_back(Body(1, 1, {0, -15, 50}, {0, 0, 0}, 0.1));
        l.Bodies.push_back(Body(2, 1, {0, 15, 50}, {0, 0, 0}, 0.1));
        Finish(l, 1);
        l.Arrows = true;
        Write(folder, "11-like-charges", l);
    }
    {
        Lesson l = NewLesson(
            "Фонтан из ста тел",
            "Сто тел стоят на полу сеткой 10 × 10 и одновременно брошены вверх с разными "
            "скоростями, от 20 до 39,8 м/с (g = 9,8 м/с²): каждое поднимается на свою высоту и "
            "возвращается через 2v/g. Самая людная сцена, какую вмещает программа, — на ней "
            "видно, как программа справляется со ста телами.",
            9.8);
        for (int k = 1; k <= 100; ++k) {
            const int row = (k - 1) / 10;
            const int column = (k - 1) % 10;
            // 37 shares no factor with 100, so the remainders run through 0 to 99 once each: a
            // hundred different speeds, with neighbours far apart (20, 27.4, 34.8, then 22.2).
            // Another number of bodies or a multiplier such as 35 could repeat speeds.
            const double up = 20 + 0.2 * (((k - 1) * 37) % 100);
            // The grid runs from -90 to 90 both ways in steps of 20; body 12, in row 1 and column
            // 1, stands at (-70, -70).
            l.Bodies.push_back(Body(k, 10, {-90.0 + 20 * column, -90.0 + 20 * row, 0}, {0, 0, up}));
        }
        Finish(l, 1);
        Write(folder, "12-fountain-of-100", l);
    }
    // Reached only when no Write has failed, as a failure exits there.
    return 0;
}
