// Reads the JSON results of the benchmark programs and prints one table: every budgeted figure, its value,
// its budget, and whether it is within it. Usage: bench_table BUDGETS RESULTS_FOLDER
#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace {

// One budget line: figure is the printed label, row the benchmark to look up, and value is "time",
// "cpu" or the name of a counter. The limit is in unit.
struct Budget {
    std::string figure, row, value, unit;
    double limit = 0;
};

// The carriage return is trimmed only at the end, for files with CRLF lines. For a line holding
// nothing else, b is npos and the length wraps round to 0, which gives an empty string.
std::string Trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t"), b = s.find_last_not_of(" \t\r");
    return a == std::string::npos ? "" : s.substr(a, b - a + 1);
}

// An empty field after a final '|' is not returned, so "a|b|" gives two fields.
std::vector<std::string> Split(const std::string& line) {
    std::vector<std::string> out;
    std::stringstream ss(line);
    std::string field;
    while (std::getline(ss, field, '|')) out.push_back(Trim(field));
    return out;
}

// Seconds per unit; 0 marks a unit that is not a time, and main then does no conversion.
double TimeScale(const std::string& unit) {
    if (unit == "ns") return 1e-9;
    if (unit == "us") return 1e-6;
    if (unit == "ms") return 1e-3;
    if (unit == "s") return 1;
    return 0;
}

// Google Benchmark writes a figure it cannot compute (the spread of a counter that is 0 in every repetition)
// as a bare NaN or inf, which strict JSON does not allow: every bare word outside a string other than true,
// false and null becomes null, so one such figure leaves the rest of its file readable.
std::string WithBareWordsAsNull(const std::string& text) {
    // The scan is in one of two states, inside or outside a string. Text inside strings is copied
    // unchanged, so a benchmark name containing "inf" survives.
    std::string out;
    out.reserve(text.size());
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            out += c;
            // The character after a backslash is copied with it, so an escaped quote does not end
            // the string.
            if (c == '\\' && i + 1 < text.size())
                out += text[++i];
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
            out += c;
            continue;
        }
        // The number is copied whole; otherwise the "e" in 1.5e-07 would be taken for a bare word
        // and replaced.
        if (std::isdigit(static_cast<unsigned char>(c))) {  // a number, its exponent's 'e' included
            while (i < text.size() &&
                   (std::isalnum(static_cast<unsigned char>(text[i])) || text[i] == '.' ||
                    ((text[i] == '-' || text[i] == '+') && (text[i - 1] == 'e' || text[i - 1] == 'E'))))
                out += text[i++];
            // i is already past the number, and the loop's own ++i would skip the character there,
            // such as a comma.
            --i;
            continue;
        }
        // A sign directly before a letter belongs to the word, so -inf becomes null and not -null.
        // The minus of -5 is copied as it is.
        bool sign =
            (c == '-' || c == '+') && i + 1 < text.size() && std::isalpha(static_cast<unsigned char>(text[i + 1]));
        if (!sign && !std::isalpha(static_cast<unsigned char>(c))) {
            out += c;
            continue;
        }
        size_t end = i + (sign ? 1 : 0);
        while (end < text.size() && std::isalpha(static_cast<unsigned char>(text[end]))) ++end;
        std::string word = text.substr(i, end - i);
        out += word == "true" || word == "false" || word == "null" ? word : "null";
        // Steps back to the word's last letter, again because of the loop's ++i.
        i = end - 1;
    }
    return out;
}

// A row also stands for its variants with arguments, but only at a '/': BM_Frame10000Updates
// matches BM_Frame10000Updates/8 and not BM_Frame10000UpdatesVsPlainLoop.
bool Matches(const std::string& runName, const std::string& row) {
    return runName == row ||
           (runName.size() > row.size() && runName.compare(0, row.size(), row) == 0 && runName[row.size()] == '/');
}

}  // namespace

// A missed budget or an absent result shows only in the table; the exit code is still 0. Only
// wrong usage or an unreadable budget file returns 2.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: bench_table BUDGETS RESULTS_FOLDER\n");
        return 2;
    }
    std::vector<Budget> budgets;
    std::ifstream in(argv[1]);
    if (!in) {
        std::fprintf(stderr, "[bench_table] cannot read %s\n", argv[1]);
        return 2;
    }
    for (std::string line; std::getline(in, line);) {
        if (Trim(line).empty() || Trim(line)[0] == '#') continue;
        auto f = Split(line);
        Budget b;
        // The fourth field must hold a number and a unit: "100 us" reads as 100 and "us", while
        // "100" alone is reported and ignored.
        std::stringstream limit(f.size() == 4 ? f[3] : "");
        if (f.size() != 4 || !(limit >> b.limit >> b.unit)) {
            std::fprintf(stderr, "[bench_table] ignored a budget line: %s\n", line.c_str());
            continue;
        }
        b.figure = f[0], b.row = f[1], b.value = f[2];
        budgets.push_back(b);
    }

    // Per row: the median aggregate when the run was repeated, else the single run.
    std::vector<nlohmann::json> runs;
    std::error_code ec;
    // With ec, a folder that cannot be opened gives an empty loop instead of an exception, and
    // each budget then has no result.
    for (const auto& entry : std::filesystem::directory_iterator(argv[2], ec)) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream file(entry.path());
        std::stringstream text;
        text << file.rdbuf();
        // The last argument turns off exceptions: broken JSON comes back as a discarded value,
        // tested next.
        nlohmann::json doc = nlohmann::json::parse(WithBareWordsAsNull(text.str()), nullptr, false);
        if (doc.is_discarded() || !doc.contains("benchmarks")) {
            std::fprintf(stderr, "[bench_table] ignored %s: not a benchmark result\n", entry.path().c_str());
            continue;
        }
        for (auto& run : doc["benchmarks"]) runs.push_back(run);
    }
    // Other aggregates such as the mean are passed over, as are runs that reported an error. The
    // pointer returned leads into runs, which must not change while it is in use.
    auto find = [&](const std::string& row) -> const nlohmann::json* {
        const nlohmann::json* single = nullptr;
        for (const auto& run : runs) {
            // run_name is preferred because an aggregate's name carries a suffix such as _median,
            // which would not match the row.
            std::string name = run.value("run_name", run.value("name", std::string()));
            if (!Matches(name, row) || run.value("error_occurred", false)) continue;
            if (run.value("run_type", std::string()) == "aggregate") {
                if (run.value("aggregate_name", std::string()) == "median") return &run;
            } else if (!single) {
                single = &run;
            }
        }
        return single;
    };

    std::printf("\n%-52s %14s %12s  %s\n", "figure", "value", "budget", "result");
    int passed = 0, missed = 0, absent = 0;
    for (const auto& b : budgets) {
        char budgetText[32], valueText[32] = "-";
        std::snprintf(budgetText, sizeof budgetText, "%g %s", b.limit, b.unit.c_str());
        const nlohmann::json* run = find(b.row);
        // NAN stands for "no figure" until a value is found, and is counted as absent below.
        double value = NAN;
        const char* timeField = b.value == "time" ? "real_time" : b.value == "cpu" ? "cpu_time" : nullptr;
        if (run && timeField && run->contains(timeField)) {
            double scale = TimeScale(run->value("time_unit", std::string("ns")));
            double budgetScale = TimeScale(b.unit);
            // Converts through seconds to the budget's unit: 52000 ns against a budget in us gives
            // 52000 * 1e-9 / 1e-6 = 52.
            if (scale > 0 && budgetScale > 0) value = (*run)[timeField].get<double>() * scale / budgetScale;
        } else if (run && run->contains(b.value) && (*run)[b.value].is_number()) {
            // A counter is taken as it stands, without conversion. One that was NaN in the file is
            // null by now, fails the number test and stays absent.
            value = (*run)[b.value].get<double>();
        }
        const char* result = "no result";
        if (!std::isnan(value)) {
            std::snprintf(valueText, sizeof valueText, "%.3g %s", value, b.unit.c_str());
            // A value equal to the limit passes. The full value is compared, not the three digits
            // printed: 100.4 against 100 shows as 100 and still misses.
            result = value <= b.limit ? "pass" : "miss";
            (value <= b.limit ? passed : missed)++;
        } else {
            ++absent;
        }
        std::printf("%-52s %14s %12s  %s\n", b.figure.c_str(), valueText, budgetText, result);
    }
    std::printf("%d within budget, %d missed, %d without a result\n", passed, missed, absent);
    return 0;
}
