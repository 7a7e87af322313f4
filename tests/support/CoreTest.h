#pragma once

// The core's own test harness, on the standard library alone: the core is built and tested
// where Qt is absent (-DKINEMOR_UI=OFF), so its tests cannot use QtTest. It keeps QtTest's
// data-driven style, without moc:
//
//   class SumTest {
//   public:
//       void init() {} // optional: runs before every row of every function
//       void sum_data() {
//           AddColumn<int>("a");
//           AddColumn<std::string>("text");
//           NewRow("one") << 1 << "1";
//       }
//       void sum() {
//           FETCH(int, a);
//           FETCH(std::string, text);
//           COMPARE(std::to_string(a), text);
//       }
//       void plain() { VERIFY(1 + 1 == 2); }
//   };
//   CORE_TEST_MAIN(SumTest, DATA_TEST(sum), TEST(plain))
//
// CORE_TEST_MAIN lists every function in the order it runs. DATA_TEST(f) registers f together
// with its table f_data; TEST(f) does not compile when an f_data exists, so no table is left
// out. COMPARE(actual, expected) prints both (doubles in full with their bits; doubles compare
// exactly, NaN matching NaN), VERIFY(condition), VERIFY2(condition, message), FAIL(message),
// SKIP(reason) and VERIFY_THROWS(Type, expression) end the row when they do not hold.
// Arguments: function names (or function:row) run only those; -v shows the rows that pass. A line
// for every failure and skip, then "Totals: ..."; exit 1 on failure.

#include <algorithm>
#include <any>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <ranges>
#include <source_location>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace coretest {

// Thrown to end a row; not std::exceptions, so a test's own catch clauses let them through.
struct Stop {};
struct Failed : Stop {};
struct Skipped : Stop {};

struct Column {
    std::string name;
    std::type_index type;
};
struct Row {
    std::string name;
    std::vector<std::any> values;
    const char* file; // where the table adds it
    int line;
};

struct State {
    std::string where; // Class::function(row) of what runs now
    std::vector<Column> columns;
    std::vector<Row> rows;
    const Row* row = nullptr;
};
inline State& Now() {
    static State state;
    return state;
}

// file is null for what the harness finds itself.
inline void Report(const char* kind, const char* file, int line, const std::string& text) {
    std::printf("%s %s", kind, Now().where.c_str());
    if (file) std::printf(" %s:%d", file, line);
    std::printf(": %s\n", text.c_str());
    std::fflush(stdout);
}
[[noreturn]] inline void Fail(const char* file, int line, const std::string& text) {
    Report("FAIL!", file, line, text);
    throw Failed{};
}
[[noreturn]] inline void Skip(const char* file, int line, const std::string& reason) {
    Report("SKIP ", file, line, reason);
    throw Skipped{};
}

template <typename T> std::string Show(const T& v) {
    if constexpr (std::is_same_v<T, bool>) {
        return v ? "true" : "false";
    } else if constexpr (std::is_floating_point_v<T>) {
        char text[64];
        std::snprintf(text, sizeof text, "%.17g (bits %016llx)", double(v),
                      static_cast<unsigned long long>(std::bit_cast<std::uint64_t>(double(v))));
        return text;
    } else if constexpr (std::is_integral_v<T>) {
        char bits[24] = "";
        if constexpr (std::is_unsigned_v<T> && sizeof(T) == 8) // a bit pattern, not a count
            if (v > 0xFFFFFFFFu)
                std::snprintf(bits, sizeof bits, " (%016llx)", static_cast<unsigned long long>(v));
        return std::to_string(v) + bits;
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        std::string text = "\"";
        for (const char c : std::string_view(v)) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", static_cast<unsigned char>(c));
            text += static_cast<unsigned char>(c) < 0x20 ? std::string(escaped) : std::string{c};
        }
        return text + '"';
    } else if constexpr (std::ranges::range<T>) {
        std::string text = "{";
        for (const auto& item : v)
            text += (text.size() > 1 ? ", " : "") + Show(item);
        return text + '}';
    } else {
        return "(a value with no text)";
    }
}

template <typename A, typename B>
void Compare(const A& actual, const B& expected, const char* actualText, const char* expectedText,
             const char* file, int line) {
    if constexpr (std::is_floating_point_v<A> && std::is_floating_point_v<B>) {
        if (std::isnan(actual) && std::isnan(expected)) return;
    }
    if (actual == expected) return;
    Fail(file, line,
         "COMPARE(" + std::string(actualText) + ", " + expectedText + ")\n   Actual   (" +
             actualText + "): " + Show(actual) + "\n   Expected (" + expectedText +
             "): " + Show(expected));
}

inline void Verify(bool holds, const std::string& text, const char* file, int line) {
    if (!holds) Fail(file, line, text);
}

template <typename E, typename Body>
void Throws(Body body, const std::string& text, const char* file, int line) {
    try {
        body();
    } catch (const E&) {
        return;
    } catch (const Stop&) {
        throw;
    } catch (...) {
        Fail(file, line, text + ": another exception was thrown");
    }
    Fail(file, line, text + ": nothing was thrown");
}

template <typename T> T Fetch(const char* name, const char* file, int line) {
    const State& s = Now();
    for (std::size_t i = 0; i < s.columns.size() && s.row; ++i) {
        if (s.columns[i].name != name) continue;
        if (s.columns[i].type != typeid(T))
            Fail(file, line, "FETCH: column '" + std::string(name) + "' holds another type");
        return std::any_cast<T>(s.row->values[i]);
    }
    Fail(file, line, "FETCH: no column '" + std::string(name) + "' in the table");
}

template <typename T> void AddColumn(const char* name) {
    Now().columns.push_back({name, typeid(T)});
}

inline std::string Bad(const Row& row, const std::string& what) {
    return "row '" + row.name + "' " + what + " the table declares";
}

// NewRow("name") << value << value ...: one value per column, each of the column's type (a
// string literal goes into a std::string column).
class NewRow {
  public:
    explicit NewRow(std::string name, std::source_location at = std::source_location::current()) {
        Now().rows.push_back({std::move(name), {}, at.file_name(), int(at.line())});
    }
    template <typename T> NewRow& operator<<(const T& value) {
        State& s = Now();
        Row& row = s.rows.back();
        const std::size_t i = row.values.size();
        if (i >= s.columns.size()) Fail(row.file, row.line, Bad(row, "has more values than"));
        if constexpr (std::is_convertible_v<const T&, std::string> &&
                      !std::is_same_v<T, std::string>) {
            if (s.columns[i].type == typeid(std::string)) {
                row.values.emplace_back(std::string(value));
                return *this;
            }
        }
        if (s.columns[i].type != typeid(T))
            Fail(row.file, row.line,
                 Bad(row, "gives column '" + s.columns[i].name + "' a value of another type than"));
        row.values.emplace_back(value);
        return *this;
    }
};

template <typename C> struct Function {
    const char* name;
    void (C::*test)();
    void (C::*data)();
};

struct Totals {
    int passed = 0, failed = 0, skipped = 0;
};

// Runs one table or one row; false when it failed or was skipped (both already reported).
template <typename Body> bool Guarded(Body body, Totals& totals) {
    try {
        body();
        return true;
    } catch (const Failed&) {
        ++totals.failed;
    } catch (const Skipped&) {
        ++totals.skipped;
    } catch (const std::exception& e) {
        Report("FAIL!", nullptr, 0, std::string("unexpected exception: ") + e.what());
        ++totals.failed;
    } catch (...) {
        Report("FAIL!", nullptr, 0, "unexpected exception");
        ++totals.failed;
    }
    return false;
}

template <typename C>
int Run(const char* className, const std::vector<Function<C>>& functions, int argc, char** argv) {
    bool verbose = false;
    std::vector<std::string> wanted; // "function" or "function:row"
    const auto function = [](const std::string& w) { return w.substr(0, w.find(':')); };
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "-v") {
            verbose = true;
        } else if (std::ranges::any_of(functions,
                                       [&](auto& f) { return function(arg) == f.name; })) {
            wanted.push_back(arg);
        } else {
            std::printf("Unknown argument '%s'. Give -v or any of:\n", arg.c_str());
            for (const auto& f : functions)
                std::printf("  %s\n", f.name);
            return 2;
        }
    }
    const auto chosen = [&](const std::string& name, const std::string* row) {
        return wanted.empty() || std::ranges::any_of(wanted, [&](const std::string& w) {
                   return row ? w == name || w == name + ':' + *row : function(w) == name;
               });
    };

    C suite;
    Totals totals;
    State& s = Now();
    for (const Function<C>& f : functions) {
        if (!chosen(f.name, nullptr)) continue;
        s = State{};
        s.where = std::string(className) + "::" + f.name + "_data()";
        const auto table = [&] {
            if (f.data)
                (suite.*f.data)();
            else
                s.rows.push_back({"", {}, nullptr, 0});
            for (const Row& row : s.rows)
                if (row.values.size() != s.columns.size())
                    Fail(row.file, row.line, Bad(row, "has fewer values than"));
            if (s.rows.empty()) Skip(nullptr, 0, "the table has no rows");
        };
        if (!Guarded(table, totals)) continue;
        for (const Row& row : s.rows) {
            if (!chosen(f.name, &row.name)) continue;
            s.row = &row;
            s.where = std::string(className) + "::" + f.name + '(' + row.name + ')';
            const auto test = [&] {
                if constexpr (requires { suite.init(); }) suite.init();
                (suite.*f.test)();
                if constexpr (requires { suite.cleanup(); }) suite.cleanup();
            };
            if (!Guarded(test, totals)) continue;
            ++totals.passed;
            if (verbose) std::printf("PASS  %s\n", s.where.c_str());
        }
    }
    std::printf("Totals: %d passed, %d failed, %d skipped\n", totals.passed, totals.failed,
                totals.skipped);
    return totals.failed > 0 ? 1 : 0;
}

} // namespace coretest

using coretest::AddColumn;
using coretest::NewRow;

#define COMPARE(actual, expected)                                                                  \
    coretest::Compare((actual), (expected), #actual, #expected, __FILE__, __LINE__)
#define VERIFY(condition)                                                                          \
    coretest::Verify(static_cast<bool>(condition), "VERIFY(" #condition ")", __FILE__, __LINE__)
#define VERIFY2(condition, message)                                                                \
    coretest::Verify(static_cast<bool>(condition),                                                 \
                     "VERIFY(" #condition "): " + std::string(message), __FILE__, __LINE__)
#define FAIL(message) coretest::Fail(__FILE__, __LINE__, message)
#define SKIP(reason) coretest::Skip(__FILE__, __LINE__, reason)
#define FETCH(Type, name) Type name = coretest::Fetch<Type>(#name, __FILE__, __LINE__)
#define VERIFY_THROWS(Type, expression)                                                            \
    coretest::Throws<Type>([&] { expression; }, "VERIFY_THROWS(" #Type ", " #expression ")",       \
                           __FILE__, __LINE__)

// The entries of CORE_TEST_MAIN's list.
// clang-format off
#define DATA_TEST(f) coretest::Function<CoreTestClass>{#f, &CoreTestClass::f, &CoreTestClass::f##_data}
#define TEST(f) coretest::Function<CoreTestClass>{#f, &CoreTestClass::f, [] {                      \
        static_assert(![]<typename C>(C*) { return requires { &C::f##_data; }; }(                \
                          static_cast<CoreTestClass*>(nullptr)),                                  \
                      #f "_data exists: list " #f " as DATA_TEST(" #f ")");                     \
        return nullptr; }()}
// clang-format on
#define CORE_TEST_MAIN(Class, ...)                                                                 \
    int main(int argc, char** argv) {                                                              \
        using CoreTestClass = Class;                                                               \
        return coretest::Run<Class>(#Class, {__VA_ARGS__}, argc, argv);                            \
    }
