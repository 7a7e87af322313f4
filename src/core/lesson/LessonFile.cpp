// The lesson file's text: written and read through nlohmann's JSON, which prints every double as
// its shortest text that reads back to the same bits, -0 and the subnormals included.
#include "core/lesson/LessonFile.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "core/model/Tuning.h"

namespace kinemor {

namespace {

using Json = nlohmann::ordered_json;

// The panel's texts of the values no JSON number holds.
constexpr std::string_view InfText = "INF";
constexpr std::string_view MinusInfText = "-INF";
constexpr std::string_view NanText = "NAN";

// Texts of the user's (a body's name) are UTF-8 as they came from the window side; a broken
// byte would make the writer throw, so it is written as U+FFFD instead.
constexpr auto KeepText = Json::error_handler_t::replace;

[[noreturn]] void Refuse(const std::string& why) {
    throw LessonFormatError(why);
}

std::string Quoted(const std::string& field) {
    return "«" + field + "»";
}

Json NumberValue(double x) {
    if (std::isnan(x)) return std::string(NanText);
    if (std::isinf(x)) return std::string(x > 0 ? InfText : MinusInfText);
    return x;
}

Json VectorValue(const Vec3& v) {
    return Json::array({NumberValue(v.X), NumberValue(v.Y), NumberValue(v.Z)});
}

void CheckLength(const std::string& text, std::size_t limit, const std::string& field) {
    if (text.size() > limit)
        Refuse("текст поля " + Quoted(field) + " длиннее " + std::to_string(limit) + " байт");
}

void CheckRange(long long value, long long least, long long most, const std::string& field) {
    if (value < least || value > most)
        Refuse("поле " + Quoted(field) + " равно " + std::to_string(value) + ", а допустимо от " +
               std::to_string(least) + " до " + std::to_string(most));
}

// Checks the counts and texts the reader will insist on, so that no file is written that
// this program could not open again.
void CheckLesson(const Lesson& lesson) {
    CheckLength(lesson.Title, LessonTitleLimit, "title");
    CheckLength(lesson.Description, LessonDescriptionLimit, "description");
    CheckLength(lesson.Nature.Name, LessonNameLimit, "environment.Name");
    const auto count = static_cast<long long>(lesson.Bodies.size());
    CheckRange(count, 0, MaxBodies, "bodies");
    CheckRange(lesson.Current, -1, count, "current");
    CheckRange(lesson.Counter, 0, std::numeric_limits<int>::max() - MaxBodies, "counter");
    CheckRange(lesson.Rate, 1, 9, "rate");
    for (std::size_t i = 0; i < lesson.Bodies.size(); ++i) {
        const std::string where = "bodies[" + std::to_string(i) + "]";
        CheckLength(lesson.Bodies[i].Name, LessonNameLimit, where + ".name");
        CheckRange(lesson.Bodies[i].Picture, 1, 3, where + ".picture");
    }
}

// The reading side: every field is looked up by name and checked before it is stored.
class Reader {
  public:
    explicit Reader(const Json& object, std::string where)
        : object_(object), where_(std::move(where)) {}

    const Json& Field(const char* name, Json::value_t kind, const char* kindName) const {
        const auto found = object_.find(name);
        if (found == object_.end()) Refuse("нет поля " + Quoted(Path(name)));
        if (found->type() != kind &&
            !(kind == Json::value_t::number_integer && found->is_number_unsigned()))
            Refuse("поле " + Quoted(Path(name)) + " должно быть " + kindName);
        return *found;
    }

    std::string Text(const char* name, std::size_t limit) const {
        const std::string text = Field(name, Json::value_t::string, "текстом").get<std::string>();
        CheckLength(text, limit, Path(name));
        return text;
    }

    bool Flag(const char* name) const {
        return Field(name, Json::value_t::boolean, "true или false").get<bool>();
    }

    // A flag a file may leave out, which then is off.
    bool FlagOrOff(const char* name) const { return object_.contains(name) && Flag(name); }

    int Integer(const char* name, long long least, long long most) const {
        const Json& value = Field(name, Json::value_t::number_integer, "целым числом");
        // A count beyond every long long is out of range all the same.
        if (value.is_number_unsigned() &&
            value.get<unsigned long long>() >
                static_cast<unsigned long long>(std::numeric_limits<long long>::max()))
            Refuse("поле " + Quoted(Path(name)) + " вне допустимого: от " + std::to_string(least) +
                   " до " + std::to_string(most));
        const long long n = value.get<long long>();
        CheckRange(n, least, most, Path(name));
        return static_cast<int>(n);
    }

    double Number(const char* name) const {
        const auto found = object_.find(name);
        if (found == object_.end()) Refuse("нет поля " + Quoted(Path(name)));
        return NumberOf(*found, Path(name));
    }

    Vec3 Vector(const char* name) const {
        const Json& value = Field(name, Json::value_t::array, "списком из трёх чисел");
        if (value.size() != 3)
            Refuse("поле " + Quoted(Path(name)) + " должно быть списком из трёх чисел");
        const std::string at = Path(name);
        return {NumberOf(value[0], at + "[0]"), NumberOf(value[1], at + "[1]"),
                NumberOf(value[2], at + "[2]")};
    }

    Reader Object(const char* name) const {
        return Reader(Field(name, Json::value_t::object, "объектом"), Path(name));
    }

    std::string Path(const std::string& name) const {
        return where_.empty() ? name : where_ + "." + name;
    }

    static double NumberOf(const Json& value, const std::string& at) {
        if (value.is_number_float()) {
            const double x = value.get<double>();
            // The writer puts infinities as text: a number that overflows was not written here.
            if (!std::isfinite(x)) Refuse("число в поле " + Quoted(at) + " вне диапазона");
            return x;
        }
        if (value.is_number_integer()) return value.get<double>();
        if (value.is_string()) {
            const std::string& text = value.get_ref<const std::string&>();
            if (text == InfText) return std::numeric_limits<double>::infinity();
            if (text == MinusInfText) return -std::numeric_limits<double>::infinity();
            if (text == NanText) return std::numeric_limits<double>::quiet_NaN();
        }
        Refuse("в поле " + Quoted(at) + " должно быть число");
    }

  private:
    const Json& object_;
    std::string where_;
};

TNature ReadNature(const Reader& r) {
    TNature n;
    n.E = r.Number("E");
    n.EVec = r.Vector("EVec");
    n.Gconst = r.Number("Gconst");
    n.g = r.Number("g");
    n.gVec = r.Vector("gVec");
    n.B = r.Number("B");
    n.K = r.Number("K");
    n.BVec = r.Vector("BVec");
    n.Name = r.Text("Name", LessonNameLimit);
    n.Time = r.Number("Time");
    return n;
}

LessonBody ReadBody(const Reader& r) {
    LessonBody b;
    b.Name = r.Text("name", LessonNameLimit);
    b.Mass = r.Number("mass");
    b.Charge = r.Number("charge");
    b.Pos = r.Vector("position");
    b.V = r.Vector("velocity");
    b.Speed = r.Number("speed");
    b.Picture = r.Integer("picture", 1, 3);
    return b;
}

// "1.0": the major version, a point, the minor version, each a plain decimal.
void CheckVersion(const std::string& version) {
    const std::size_t point = version.find('.');
    const auto digits = [](std::string_view s) {
        return !s.empty() && s.size() <= 4 && s.find_first_not_of("0123456789") == s.npos;
    };
    if (point == std::string::npos || !digits(std::string_view(version).substr(0, point)) ||
        !digits(std::string_view(version).substr(point + 1)))
        Refuse("версия формата " + Quoted(version) + " записана не как «1.0»");
    const int major = std::stoi(version.substr(0, point));
    if (major > LessonFormatMajor)
        Refuse("урок записан в формате версии " + version +
               ", более новой, чем знает эта программа (" + std::to_string(LessonFormatMajor) +
               "." + std::to_string(LessonFormatMinor) + "): нужна более новая версия Кинемора");
    if (major < LessonFormatMajor) Refuse("версии формата " + version + " не бывает");
}

} // namespace

std::string WriteLesson(const Lesson& lesson) {
    CheckLesson(lesson);
    const TNature& n = lesson.Nature;
    Json environment = {{"E", NumberValue(n.E)},
                        {"EVec", VectorValue(n.EVec)},
                        {"Gconst", NumberValue(n.Gconst)},
                        {"g", NumberValue(n.g)},
                        {"gVec", VectorValue(n.gVec)},
                        {"B", NumberValue(n.B)},
                        {"K", NumberValue(n.K)},
                        {"BVec", VectorValue(n.BVec)},
                        {"Name", n.Name},
                        {"Time", NumberValue(n.Time)}};
    Json bodies = Json::array();
    for (const LessonBody& b : lesson.Bodies)
        bodies.push_back({{"name", b.Name},
                          {"mass", NumberValue(b.Mass)},
                          {"charge", NumberValue(b.Charge)},
                          {"position", VectorValue(b.Pos)},
                          {"velocity", VectorValue(b.V)},
                          {"speed", NumberValue(b.Speed)},
                          {"picture", b.Picture}});
    const Json file = {
        {"format", LessonFormatName},
        {"version", std::to_string(LessonFormatMajor) + "." + std::to_string(LessonFormatMinor)},
        {"title", lesson.Title},
        {"description", lesson.Description},
        {"environment", environment},
        {"bodies", bodies},
        {"current", lesson.Current},
        {"counter", lesson.Counter},
        {"rate", lesson.Rate},
        {"trails", lesson.Trails},
        {"velocityArrows", lesson.Arrows},
        {"instruments", lesson.Instruments},
        {"marks", lesson.Marks},
        {"keptRuns", lesson.KeptRuns}};
    return file.dump(2, ' ', false, KeepText) + "\n";
}

Lesson ReadLesson(std::string_view text) {
    if (text.empty()) Refuse("файл пуст");
    if (text.size() > LessonFileLimit)
        Refuse("файл больше " + std::to_string(LessonFileLimit / 1024) + " КБ");
    Json file;
    try {
        file = Json::parse(text.begin(), text.end());
    } catch (const Json::parse_error& e) {
        if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) Refuse("файл пуст");
        Refuse("это не файл урока Кинемора: текст испорчен или оборван (байт " +
               std::to_string(e.byte) + ")");
    } catch (const Json::out_of_range&) {
        Refuse("в файле есть число вне диапазона");
    }
    if (!file.is_object() || !file.contains("format") || file["format"] != LessonFormatName)
        Refuse("это не файл урока Кинемора");
    const Reader top(file, "");
    CheckVersion(top.Text("version", 16));

    Lesson lesson;
    lesson.Title = top.Text("title", LessonTitleLimit);
    lesson.Description = top.Text("description", LessonDescriptionLimit);
    lesson.Nature = ReadNature(top.Object("environment"));
    const Json& bodies = top.Field("bodies", Json::value_t::array, "списком тел");
    if (bodies.size() > static_cast<std::size_t>(MaxBodies))
        Refuse("в уроке " + std::to_string(bodies.size()) + " тел, а сцена вмещает не больше " +
               std::to_string(MaxBodies));
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        const std::string where = "bodies[" + std::to_string(i) + "]";
        if (!bodies[i].is_object()) Refuse("поле " + Quoted(where) + " должно быть объектом");
        lesson.Bodies.push_back(ReadBody(Reader(bodies[i], where)));
    }
    const auto count = static_cast<long long>(lesson.Bodies.size());
    lesson.Current = top.Integer("current", -1, count);
    lesson.Counter = top.Integer("counter", 0, std::numeric_limits<int>::max() - MaxBodies);
    lesson.Rate = top.Integer("rate", 1, 9);
    lesson.Trails = top.Flag("trails");
    lesson.Arrows = top.Flag("velocityArrows");
    lesson.Instruments = top.Flag("instruments");
    lesson.Marks = top.FlagOrOff("marks");
    lesson.KeptRuns = top.FlagOrOff("keptRuns");
    return lesson;
}

} // namespace kinemor
