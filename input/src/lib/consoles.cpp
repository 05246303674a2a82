/*
 * Turns JSON into console rows and finds the row that fits a device node. Both the compiled-in and
 * the shipped table go through read_console_rows, which leaves out a row it cannot use whole; the
 * compiled-in table then counts as a broken build, while the shipped one keeps its other rows.
 * console_table prefers the shipped file and falls back on the compiled-in table, which is parsed
 * once and shared. match_console searches the rows it is given in their order, so earlier rows
 * take precedence.
 */
#include "lib/consoles.hpp"

#include <algorithm>

#include "consoles_json.hpp"
#include "lib/config.hpp"
#include "lib/console_rows.hpp"
#include "lib/keys.hpp"
#include "lib/text.hpp"

using Json = nlohmann::json;

// The range is checked at 64 bits, before the narrowing cast: 65536 would otherwise turn into code
// 0. Negative and fractional numbers are not unsigned to the JSON library, so -1 and 3.0 are
// refused as well.
static std::optional<uint16_t> key_code(const Json &value) {
    if (!value.is_number_unsigned() || value.get<uint64_t>() >= CONSOLE_KEY_CODES)
        return std::nullopt;
    return static_cast<uint16_t>(value.get<uint64_t>());
}

// A code written as an object key: plain decimal digits, one spelling per code.
static std::optional<uint16_t> key_code(std::string_view text) {
    // Three digits cover codes up to 767 and keep the sum below small. "0" passes but "07" does
    // not, so two keys of one object cannot mean the same code.
    if (text.empty() || text.size() > 3 || (text.size() > 1 && text[0] == '0'))
        return std::nullopt;
    unsigned code = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        code = code * 10 + static_cast<unsigned>(c - '0');
    }
    if (code >= CONSOLE_KEY_CODES)
        return std::nullopt;
    return static_cast<uint16_t>(code);
}

// A row is used whole or not at all: a node it cannot tell apart, or a code it cannot read, would give
// some other console's buttons a meaning they do not have.
static std::optional<ConsoleRow> read_row(const Json &value) {
    if (!value.is_object())
        return std::nullopt;
    const auto name = value.find("name");
    const auto keys = value.find("keys");
    const auto buttons = value.find("buttons");
    if (name == value.end() || !name->is_string() || name->get_ref<const std::string &>().empty())
        return std::nullopt;
    // A row without buttons could match a node, hide a later row that also fits, and still give no
    // code a meaning.
    if (buttons == value.end() || !buttons->is_object() || buttons->empty())
        return std::nullopt;
    ConsoleRow row;
    row.name = name->get<std::string>();
    if (keys != value.end()) {
        if (!keys->is_array())
            return std::nullopt;
        for (const Json &element : *keys) {
            const auto code = key_code(element);
            if (!code)
                return std::nullopt;
            // A repeated code is kept once: [704, 704, 705] becomes 704, 705.
            if (std::find(row.keys.begin(), row.keys.end(), *code) == row.keys.end())
                row.keys.push_back(*code);
        }
    }
    for (const auto &[text, target] : buttons->items()) {
        const auto code = key_code(std::string_view(text));
        const auto pad = target.is_string() ? pad_button_code(target.get_ref<const std::string &>()) : std::nullopt;
        if (!code || !pad)
            return std::nullopt;
        row.buttons.push_back(ConsoleButton{*code, *pad});
    }
    return row;
}

size_t read_console_rows(const Json &rows, std::vector<ConsoleRow> &out) {
    size_t skipped = 0;
    for (const Json &value : rows) {
        if (auto row = read_row(value))
            out.push_back(std::move(*row));
        else
            ++skipped;
    }
    return skipped;
}

std::vector<ConsoleRow> consoles_from_text(std::string_view text) {
    // With exceptions turned off, a syntax error gives a discarded value instead of a throw, hence
    // the test that follows.
    const Json root = Json::parse(text.begin(), text.end(), nullptr, false);
    if (root.is_discarded() || !root.is_object())
        broken_builtin_file("spec/consoles.json does not parse as a JSON object");
    const auto rows = root.find("consoles");
    if (rows == root.end() || !rows->is_array())
        broken_builtin_file("spec/consoles.json consoles");
    std::vector<ConsoleRow> table;
    if (read_console_rows(*rows, table) != 0)
        broken_builtin_file("spec/consoles.json has a row that cannot be used");
    return table;
}

const std::vector<ConsoleRow> &known_consoles() {
    static const std::vector<ConsoleRow> table = consoles_from_text(CONSOLES_JSON);
    return table;
}

std::optional<std::vector<ConsoleRow>> shipped_table_from_text(std::string_view text) {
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
    // The count of skipped rows is ignored here, so one unusable row does not cost the others. An
    // empty array still yields a table, and console_table then returns no rows rather than the
    // compiled-in ones.
    read_console_rows(*rows, table);
    return table;
}

std::vector<ConsoleRow> console_table(const char *path) {
    std::string text;
    if (read_small_file(path, text))
        if (auto table = shipped_table_from_text(text))
            return std::move(*table);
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
