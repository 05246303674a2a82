#include "lib/consoles.hpp"

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <utility>

#include "consoles_json.hpp"
#include "lib/config.hpp"
#include "lib/console_rows.hpp"
#include "lib/keys.hpp"
#include "lib/text.hpp"

using Json = nlohmann::json;

std::optional<AxisRole> axis_role(std::string_view name) {
    for (size_t i = 0; i < AXIS_ROLE_NAMES.size(); ++i)
        if (AXIS_ROLE_NAMES[i] == name)
            return static_cast<AxisRole>(i);
    return std::nullopt;
}

namespace {

// Follows the parse's events down to the rows of the top-level "consoles" list and notes the keys that a
// row, or its "buttons" or "axes", writes twice. Levels: 1 the file's object, 2 the list, 3 a row, 4 the
// row's "buttons" or "axes".
struct RowKeyScan {
    struct Level {
        bool object = false;
        size_t elements = 0; // values seen so far, in a list
        std::string key;     // the latest key, in an object
        bool watched = false;
        std::set<std::string> keys; // seen so far, on a watched level
    };
    std::vector<Level> levels;
    std::vector<RepeatedKey> repeated;

    bool in_rows() const { return levels.size() >= 2 && levels[0].key == "consoles" && !levels[1].object; }
    void value() {
        if (!levels.empty() && !levels.back().object)
            ++levels.back().elements;
    }
    bool open(bool object) {
        value();
        Level level;
        level.object = object;
        const size_t depth = levels.size() + 1;
        level.watched = object && in_rows() &&
                        (depth == 3 || (depth == 4 && (levels[2].key == "buttons" || levels[2].key == "axes")));
        levels.push_back(std::move(level));
        return true;
    }

    bool scalar() {
        value();
        return true;
    }
    bool close() {
        levels.pop_back();
        return true;
    }

    // The reader's events.
    bool null() { return scalar(); }
    bool boolean(bool) { return scalar(); }
    bool number_integer(Json::number_integer_t) { return scalar(); }
    bool number_unsigned(Json::number_unsigned_t) { return scalar(); }
    bool number_float(Json::number_float_t, const std::string &) { return scalar(); }
    bool string(std::string &) { return scalar(); }
    bool binary(Json::binary_t &) { return scalar(); }
    bool start_object(size_t) { return open(true); }
    bool start_array(size_t) { return open(false); }
    bool end_object() { return close(); }
    bool end_array() { return close(); }
    bool key(std::string &text) {
        Level &level = levels.back();
        level.key = text;
        // The reader keeps the last "consoles" list, so only its rows count.
        if (levels.size() == 1 && text == "consoles")
            repeated.clear();
        if (level.watched && !level.keys.insert(text).second)
            repeated.push_back(RepeatedKey{levels[1].elements - 1, levels.size() == 4 ? levels[2].key : "", text});
        return true;
    }
    bool parse_error(size_t, const std::string &, const nlohmann::detail::exception &) { return false; }
};

// A quoted word for a message: the row's own spelling, whatever it holds.
std::string quote(const Json &value) { return value.dump(-1, ' ', false, Json::error_handler_t::replace); }
std::string quote_text(std::string_view text) { return quote(Json(std::string(text))); }

// Codes in a row are plain decimal numbers: in "keys" as JSON numbers, in "buttons" and "axes" as the
// object's keys. `limit` is the first code past the last one.
std::optional<uint16_t> read_code(std::string_view text, size_t limit) {
    if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    size_t value = 0;
    for (char c : text)
        value = std::min<size_t>(value * 10 + static_cast<size_t>(c - '0'), limit);
    if (value >= limit)
        return std::nullopt;
    return static_cast<uint16_t>(value);
}

std::string not_a_code(const char *what, const std::string &word, size_t limit) {
    return std::string(what) + " code " + word + " is not a number from 0 to " + std::to_string(limit - 1);
}

// The keys a row writes twice, by section ("" for the row's own) and key.
using RowRepeats = std::set<std::pair<std::string, std::string>>;

struct RowReader {
    const Json &value;
    const RowRepeats &repeated;
    std::vector<std::string> wrong; // what is wrong, word by word

    // Reads one code of "buttons" or "axes"; false when it is not one the row may give.
    bool take_code(const std::string &text, const char *what, size_t limit, const char *section,
                   std::array<bool, CONSOLE_KEY_CODES> &seen, uint16_t &out) {
        const auto code = read_code(text, limit);
        if (!code) {
            wrong.push_back(not_a_code(what, quote_text(text), limit));
            return false;
        }
        out = *code;
        if (repeated.contains({section, text}) || seen[out]) {
            wrong.push_back(std::string(what) + " " + std::to_string(out) + " is given twice");
            return false;
        }
        seen[out] = true;
        return true;
    }

    void keys(const Json &list, ConsoleRow &row) {
        if (!list.is_array()) {
            wrong.push_back("\"keys\" is not a list of key codes");
            return;
        }
        std::array<bool, CONSOLE_KEY_CODES> listed{};
        for (const Json &element : list) {
            if (!element.is_number_unsigned() || element.get<uint64_t>() >= CONSOLE_KEY_CODES) {
                wrong.push_back(not_a_code("key", quote(element), CONSOLE_KEY_CODES));
            } else {
                // A code listed twice asks for the same thing twice.
                const auto code = static_cast<uint16_t>(element.get<uint64_t>());
                if (!std::exchange(listed[code], true))
                    row.keys.push_back(code);
            }
        }
    }

    void buttons(const Json &object, ConsoleRow &row) {
        std::array<bool, CONSOLE_KEY_CODES> seen{};
        for (const auto &[text, target] : object.items()) {
            uint16_t code = 0;
            if (!take_code(text, "button", CONSOLE_KEY_CODES, "buttons", seen, code))
                continue;
            const auto pad = target.is_string() ? pad_button_code(target.get_ref<const std::string &>()) : std::nullopt;
            if (!pad)
                wrong.push_back("unknown position " + quote(target) + " for button " + std::to_string(code));
            else
                row.buttons.push_back(ConsoleButton{code, *pad});
        }
    }

    void axes(const Json &object, ConsoleRow &row) {
        std::array<bool, CONSOLE_KEY_CODES> seen{};
        for (const auto &[text, target] : object.items()) {
            uint16_t code = 0;
            if (!take_code(text, "axis", CONSOLE_AXIS_CODES, "axes", seen, code))
                continue;
            std::string_view name = target.is_string() ? std::string_view(target.get_ref<const std::string &>()) : "";
            const bool reversed = !name.empty() && name.front() == '-';
            if (reversed)
                name.remove_prefix(1);
            const auto role = axis_role(name);
            if (!target.is_string() || !role)
                wrong.push_back("unknown axis role " + quote(target) + " for axis " + std::to_string(code));
            else
                row.axes.push_back(ConsoleAxis{static_cast<uint8_t>(code), *role, reversed});
        }
    }

    // The row's "buttons" or "axes" object, or null when it has none or it is something else; `gives` is
    // set when the row says anything there, wrong or not.
    const Json *section(const char *name, bool &gives) {
        const auto found = value.find(name);
        if (found == value.end())
            return nullptr;
        if (!found->is_object()) {
            wrong.push_back(std::string("\"") + name + "\" is not an object");
            gives = true;
            return nullptr;
        }
        gives = gives || !found->empty();
        return &*found;
    }

    std::optional<ConsoleRow> read() {
        if (!value.is_object()) {
            wrong.push_back("it is not an object");
            return std::nullopt;
        }
        ConsoleRow row;
        for (const auto &[section, key] : repeated)
            if (section.empty())
                wrong.push_back(quote_text(key) + " is given twice");
        const auto name = value.find("name");
        if (name == value.end() || !name->is_string() || name->get_ref<const std::string &>().empty())
            wrong.push_back("it has no \"name\"");
        else
            row.name = name->get<std::string>();
        if (const auto keys = value.find("keys"); keys != value.end())
            this->keys(*keys, row);
        bool gives = false;
        if (const Json *object = section("buttons", gives))
            buttons(*object, row);
        if (const Json *object = section("axes", gives))
            axes(*object, row);
        if (!gives)
            wrong.push_back("it gives no button and no axis");
        if (!wrong.empty())
            return std::nullopt;
        return row;
    }
};

// "console row "NAME" is not used: WHAT; WHAT"; a row without a usable name by its place in the list.
std::string row_problem(const Json &value, size_t index, const std::vector<std::string> &wrong) {
    const auto name = value.is_object() ? value.find("name") : value.end();
    std::string line = "console row ";
    if (value.is_object() && name != value.end() && name->is_string() && !name->get_ref<const std::string &>().empty())
        line += quote(*name);
    else
        line += std::to_string(index + 1);
    line += " is not used: ";
    for (size_t i = 0; i < wrong.size(); ++i)
        line += (i == 0 ? "" : "; ") + wrong[i];
    return line;
}

} // namespace

std::vector<RepeatedKey> repeated_row_keys(std::string_view text) {
    RowKeyScan scan;
    Json::sax_parse(text.begin(), text.end(), &scan);
    return std::move(scan.repeated);
}

// A row is used whole or not at all: a node it cannot tell apart, or a code it cannot read, would give
// some other console's buttons a meaning they do not have.
size_t read_console_rows(const Json &rows, std::span<const RepeatedKey> repeated, std::vector<ConsoleRow> &out,
                         std::vector<std::string> *problems) {
    std::map<size_t, RowRepeats> repeats;
    for (const RepeatedKey &r : repeated)
        repeats[r.row].emplace(r.section, r.key);
    const RowRepeats none;
    size_t skipped = 0;
    size_t index = 0;
    for (const Json &value : rows) {
        const auto own = repeats.find(index);
        RowReader reader{value, own == repeats.end() ? none : own->second, {}};
        if (auto row = reader.read()) {
            out.push_back(std::move(*row));
        } else {
            ++skipped;
            if (problems != nullptr)
                problems->push_back(row_problem(value, index, reader.wrong));
        }
        ++index;
    }
    return skipped;
}

std::vector<ConsoleRow> consoles_from_text(std::string_view text) {
    const Json root = Json::parse(text.begin(), text.end(), nullptr, false);
    if (root.is_discarded() || !root.is_object())
        broken_builtin_file("spec/consoles.json does not parse as a JSON object");
    const auto rows = root.find("consoles");
    if (rows == root.end() || !rows->is_array())
        broken_builtin_file("spec/consoles.json consoles");
    std::vector<ConsoleRow> table;
    std::vector<std::string> problems;
    if (read_console_rows(*rows, repeated_row_keys(text), table, &problems) != 0)
        broken_builtin_file(("spec/consoles.json has a row that cannot be used: " + problems.front()).c_str());
    return table;
}

const std::vector<ConsoleRow> &known_consoles() {
    static const std::vector<ConsoleRow> table = consoles_from_text(CONSOLES_JSON);
    return table;
}

std::optional<std::vector<ConsoleRow>> shipped_table_from_text(std::string_view text,
                                                               std::vector<std::string> *problems) {
    if (!valid_utf8(text) || text.find('\0') != std::string_view::npos)
        return std::nullopt;
    const Json root = Json::parse(text.begin(), text.end(), nullptr, false);
    if (root.is_discarded() || !root.is_object())
        return std::nullopt;
    const auto version = root.find("version");
    if (version == root.end() || !version->is_number_unsigned() || version->get<uint64_t>() != 1)
        return std::nullopt;
    const auto rows = root.find("consoles");
    if (rows == root.end() || !rows->is_array())
        return std::nullopt;
    std::vector<ConsoleRow> table;
    read_console_rows(*rows, repeated_row_keys(text), table, problems);
    return table;
}

void report_row_problems(std::string_view file, std::span<const std::string> problems) {
    for (const std::string &problem : problems)
        std::fprintf(stderr, "%.*s: %s\n", static_cast<int>(file.size()), file.data(), problem.c_str());
}

std::vector<ConsoleRow> console_table(const char *path) {
    std::string text;
    std::vector<std::string> problems;
    if (read_small_file(path, text)) {
        if (auto table = shipped_table_from_text(text, &problems)) {
            report_row_problems(path, problems);
            return std::move(*table);
        }
    }
    return known_consoles();
}

const ConsoleRow *match_console(std::span<const ConsoleRow> rows, std::string_view name, const bool *carries) {
    for (const ConsoleRow &row : rows) {
        if (row.name != name)
            continue;
        // With no keys listed this is true and the name alone decides. The codes index the flags
        // unchecked, which relies on key_code having kept them below CONSOLE_KEY_CODES.
        if (std::all_of(row.keys.begin(), row.keys.end(), [&](uint16_t code) { return carries[code]; }))
            return &row;
    }
    return nullptr;
}
