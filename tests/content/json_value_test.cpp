// The game's JSON value: how text reads (number kinds at their limits, escapes, surrogate pairs),
// what is refused and how the refusal reads, and the text written back.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

#include "content/json.h"
#include "content/json_text.h"

namespace qv {
namespace {

using Type = Json::value_t;

// Numbers change kind exactly past the 64-bit limits: 18446744073709551615 is 2^64 - 1 and stays
// unsigned, one more becomes a double, and so does one below -2^63. "0" and "-0" get different
// integer kinds, though both write "0"; only the float "-0.0" keeps its sign.
TEST(JsonText, ReadsEachKindAndWritesItBack) {
    using namespace std::literals;
    const struct {
        // A view carries its own length, which the last row needs: its sv literal keeps the bytes
        // after the NUL, so the row proves that reading ends there and ignores the rest.
        std::string_view text;
        Type type;
        const char* written;
    } cases[] = {
        {"18446744073709551615", Type::number_unsigned, "18446744073709551615"},
        {"18446744073709551616", Type::number_float, "1.8446744073709552e+19"},
        {"-9223372036854775808", Type::number_integer, "-9223372036854775808"},
        {"-9223372036854775809", Type::number_float, "-9.223372036854776e+18"},
        {"0", Type::number_unsigned, "0"},
        {"-0", Type::number_integer, "0"},
        {"-0.0", Type::number_float, "-0.0"},
        {"1e2", Type::number_float, "100.0"},
        {"0.1", Type::number_float, "0.1"},
        {"1E-5", Type::number_float, "1e-05"},
        {"2.50e+300", Type::number_float, "2.5e+300"},
        {"1e-400", Type::number_float, "0.0"},
        {" true ", Type::boolean, "true"},
        {"null", Type::null, "null"},
        {R"("\u00e9\ud83d\ude00 \/ \u0041")", Type::string, "\"\xC3\xA9\xF0\x9F\x98\x80 / A\""},
        {R"("\b\f\n\r\t\"\\ \u0001 \u001f")", Type::string, R"("\b\f\n\r\t\"\\ \u0001 \u001f")"},
        {"\"\x7F \xE2\x82\xAC\"", Type::string, "\"\x7F \xE2\x82\xAC\""},
        {R"({"b": 1, "a": [true, null, {}, []]})", Type::object, R"({"b":1,"a":[true,null,{},[]]})"},
        {"\xEF\xBB\xBF[1]", Type::array, "[1]"},
        {"[1]\n\0 after a NUL"sv, Type::array, "[1]"},
    };
    for (const auto& c : cases) {
        const JsonParse parsed = ParseJson(c.text);
        // The message is evaluated only on failure, when the error is set, so the dereference is
        // sound. ASSERT also ends the test here, before the value of a failed parse is looked at.
        ASSERT_FALSE(parsed.error) << c.text << ": " << parsed.error->reason;
        EXPECT_EQ(parsed.value.type(), c.type) << c.text;
        EXPECT_EQ(parsed.value.dump(), c.written) << c.text;
    }
}

// Nested(3) is "[[[]]]", so the innermost array is empty; a depth of 0 gives an empty string.
std::string Nested(std::size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// The place of the innermost of `depth` nested arrays.
std::string NestedPlace(std::size_t depth) {
    std::string place;
    // Counts from 1 because the outermost array is the root, whose place is empty: a depth of 3
    // gives "/0/0", and kMaxJsonDepth + 1 gives kMaxJsonDepth steps.
    for (std::size_t i = 1; i < depth; ++i) place += "/0";
    return place;
}

// A place comes in two forms. Repeated keys and too deep nesting are named by a path of keys and
// indices, while syntax errors and number overflow give a line and column. Columns start at 1 and
// count bytes up to the last one read: in "[1,]" the bracket is column 4, and in the row with ED
// A0 80 the quote and ED take 1 and 2, so the refused A0 is column 3.
TEST(JsonText, RefusesWithThePlaceAndTheReason) {
    const struct {
        // Owns its text, since Nested returns a temporary that a view would outlive.
        std::string text;
        std::string place;
        const char* reason;
    } cases[] = {
        {R"({"a": 1, "a": 2})", "/a", R"(the key "a" appears twice in one object)"},
        {R"({"o": [{"type": "A", "type": "B"}]})", "/o/0/type", R"(the key "type" appears twice in one object)"},
        {"[1,]", "line 1, column 4", "syntax error while parsing value - unexpected ']'; expected '[', '{', or a literal"},
        {"[01]", "line 1, column 3", "syntax error while parsing array - unexpected number literal; expected ']'"},
        {"", "line 1, column 1", "syntax error while parsing value - unexpected end of input; expected '[', '{', or a literal"},
        {"{\"a\":\n  tru}", "line 2, column 6",
         "syntax error while parsing value - invalid literal; last read: '\"a\":<U+000A>  tru}'"},
        {"{\"a\": 1}\n x", "line 2, column 2",
         "syntax error while parsing value - invalid literal; last read: '1}<U+000A> x'; expected end of input"},
        {"\"line\nbreak\"", "line 1, column 6",
         "syntax error while parsing value - invalid string: control character U+000A (LF) must be escaped to "
         "\\u000A or \\n; last read: '\"line<U+000A>'"},
        {R"("\ud83d")", "line 1, column 8",
         "syntax error while parsing value - invalid string: surrogate U+D800..U+DBFF must be followed by "
         "U+DC00..U+DFFF; last read: '\"\\ud83d\"'"},
        {R"("\ude00")", "line 1, column 7",
         "syntax error while parsing value - invalid string: surrogate U+DC00..U+DFFF must follow U+D800..U+DBFF; "
         "last read: '\"\\ude00'"},
        {"\"a\xFF" "b\"", "line 1, column 3",
         "syntax error while parsing value - invalid string: ill-formed UTF-8 byte; last read: '\"a\xEF\xBF\xBD'"},
        {"\"\xED\xA0\x80\"", "line 1, column 3",
         "syntax error while parsing value - invalid string: ill-formed UTF-8 byte; last read: '\"\xEF\xBF\xBD\xEF\xBF\xBD'"},
        {"[1e400]", "line 1, column 6", "number overflow parsing '1e400'"},
        {"\xEF\xBB{}", "line 1, column 3",
         "syntax error while parsing value - invalid BOM; must be 0xEF 0xBB 0xBF if given; last read: '\xEF\xBF\xBD\xEF\xBF\xBD{'"},
        {Nested(kMaxJsonDepth + 1), NestedPlace(kMaxJsonDepth + 1), "values are nested more than 128 levels deep"},
    };
    for (const auto& c : cases) {
        const JsonParse parsed = ParseJson(c.text);
        // Has to stop the test when the text was accepted, as the next two lines read through the
        // error.
        ASSERT_TRUE(parsed.error) << c.text;
        EXPECT_EQ(parsed.error->reason, c.reason) << c.text;
        EXPECT_EQ(parsed.error->place, c.place) << c.text;
    }
    // The limit itself is allowed: kMaxJsonDepth levels parse, and the last row above shows that
    // one more is refused.
    EXPECT_FALSE(ParseJson(Nested(kMaxJsonDepth)).error);
}

TEST(JsonValue, BuildsFromListsAndComparesAsTheFilesMean) {
    // A braced list turns into an object when every item is a pair led by a string. The inner {1,
    // 2} has no string in front, so it stays an array.
    const Json object = {{"b", 1}, {"a", {1, 2}}};
    ASSERT_TRUE(object.is_object());
    EXPECT_EQ(object.dump(), R"({"b":1,"a":[1,2]})");
    EXPECT_TRUE(Json({{"b", 1}, 2}).is_array()) << "not every item is a pair";
    // Json::array keeps a single item wrapped in its own level, so the result is [[1,2]] and not
    // [1,2].
    EXPECT_EQ(Json::array({Json::array({1, 2})}).dump(), "[[1,2]]");
    EXPECT_EQ(Json(std::size_t{3}).type(), Type::number_unsigned);
    EXPECT_EQ(Json(-3).type(), Type::number_integer);
    // Members given as key and value build the same object as the literal, a pair value included.
    EXPECT_EQ(Json::object({{"b", 1}, {"a", {1, 2}}}), object);
    // The value {"k", 1} is a list of a string and a number, not a list of pairs, so it becomes an
    // array. The next line's extra braces make it a list holding one pair, hence an object.
    EXPECT_EQ(Json::object({{"p", {"k", 1}}}).dump(), R"({"p":["k",1]})");
    EXPECT_EQ(Json::object({{"p", {{"k", 1}}}}), Json({{"p", {{"k", 1}}}}));

    // Numbers equal across their kinds, by value; objects only with the same keys in the same order.
    EXPECT_EQ(Json(1), Json(1u));
    EXPECT_EQ(Json(2), Json(2.0));
    EXPECT_NE(Json(2), Json(2.5));
    EXPECT_NE(Json(1), Json("1"));
    EXPECT_NE(Json(std::uint64_t{UINT64_MAX}), Json(-1)) << "the same bits, not the same number";
    // Repeats the comparison with the signed side first, so that neither order of operands may
    // convert -1 to unsigned.
    EXPECT_NE(Json(-1), Json(std::uint64_t{UINT64_MAX}));
    EXPECT_NE(object, Json({{"a", {1, 2}}, {"b", 1}}));
    EXPECT_NE(Json({{"a", 1}}), Json({{"b", 1}})) << "the same values under another key";
    // The difference sits one level down, so comparing only the outer keys would miss it.
    EXPECT_NE(Json({{"o", {{"a", 1}, {"b", 2}}}}), Json({{"o", {{"a", 1}, {"c", 2}}}}));
    EXPECT_NE(Json({{"a", 1}}), Json({{"a", 1}, {"b", 2}}));

    // Starts from {"b":1,"a":[1,2]}. The new key goes to the end, the assignment to "b" keeps its
    // position, and erasing "a" closes the gap, leaving b then c. A null member is still a member
    // and is written out.
    Json edited = object;
    edited["c"] = nullptr;
    edited["b"] = "x";
    edited.erase("a");
    EXPECT_EQ(edited.dump(), R"({"b":"x","c":null})");
    // Reading through a const reference picks the const lookup, which yields null for an absent
    // key and cannot add it.
    const Json& constant = edited;
    EXPECT_TRUE(constant["missing"].is_null());
    EXPECT_EQ(constant.value("missing", 7), Json(7));
    EXPECT_FALSE(constant.contains("a"));
    EXPECT_FALSE(Json::array({"b"}).contains("b")) << "an array has no keys";
}

// Pins the indented layout byte for byte: two spaces a level, one space after each colon, empty
// arrays and objects kept on one line, and no newline at the end.
TEST(JsonValue, WritesIndentedAsTheDumpAlwaysWas) {
    const Json value = ParseJson(R"({"a": [], "b": {}, "c": [1, {"d": null, "e": "\u0007"}], "f": -0.5})").value;
    EXPECT_EQ(value.dump(2), "{\n  \"a\": [],\n  \"b\": {},\n  \"c\": [\n    1,\n    {\n      \"d\": null,\n"
                             "      \"e\": \"\\u0007\"\n    }\n  ],\n  \"f\": -0.5\n}");
}

// The significant digits of a number's text, without sign, point, exponent or the zeros round them.
std::string SignificantDigits(std::string_view text) {
    std::string digits;
    // Without an exponent the search finds nothing and substr takes the whole text.
    for (const char c : text.substr(0, text.find_first_of("eE")))
        if (c >= '0' && c <= '9') digits += c;
    // Zeros go from both ends once the point is gone, so "100.0" and "1e+02" both come down to
    // "1". For a text of zeros alone this clears the string, and the next erase starts at npos +
    // 1, which is 0, and does nothing.
    digits.erase(0, digits.find_first_not_of('0'));
    digits.erase(digits.find_last_not_of('0') + 1);
    return digits;
}

// The files' form of a double, and for any double the shortest digits that read back as itself
// (the standard library's shortest conversion as the judge).
TEST(JsonValue, WritesEveryDoubleAsTheFilesHaveIt) {
    // The rows sit on both sides of each change of form: 1e-4 is written plainly and 1e-5 with an
    // exponent, 999999999999999 plainly and 1e15 with an exponent. Whole values keep ".0" so they
    // read back as floats, and 0.3f shows the digits of the float widened to a double.
    const struct {
        double value;
        const char* text;
    } forms[] = {{0.1, "0.1"},   {100, "100.0"},  {-0.0, "-0.0"},     {1e-5, "1e-05"},  {1e-4, "0.0001"},
                 {1e15, "1e+15"}, {999999999999999, "999999999999999.0"}, {-156.25, "-156.25"},
                 {1.5e300, "1.5e+300"}, {5e-324, "5e-324"}, {0.3f, "0.30000001192092896"}};
    for (const auto& form : forms) EXPECT_EQ(Json(form.value).dump(), form.text);
    // A fixed seed gives the same doubles on every run, so a failure can be repeated.
    std::mt19937_64 random(5);
    for (int i = 0; i < 50000; ++i) {
        // Random bits, not random values in a range, reach every size of exponent, the very small
        // and very large alike.
        const std::uint64_t bits = random();
        double value = 0;
        std::memcpy(&value, &bits, sizeof value);
        // Infinities and NaN have no number form in JSON.
        if (!std::isfinite(value)) continue;
        const std::string ours = Json(value).dump();
        ASSERT_EQ(std::strtod(ours.c_str(), nullptr), value) << ours;
        char shortest[64];
        // to_chars writes no terminating NUL, so the returned end marks where the text stops. The
        // shortest form of a double needs at most 24 characters, well within the buffer.
        const auto end = std::to_chars(shortest, shortest + sizeof shortest, value, std::chars_format::scientific).ptr;
        // Only digits are compared, because the two layouts differ by design. Together with the
        // strtod check, this shows the text is both exact and as short as possible.
        ASSERT_EQ(SignificantDigits(ours), SignificantDigits({shortest, end})) << ours;
    }
}

}  // namespace
}  // namespace qv
