#include "engine/scene/Json_Direct_Parser.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/scene/Content_Json.h"
#include "engine/scene/Json_Same.h"
#include "engine/scene/Load_Context.h"

namespace eng {
namespace {

constexpr int kDepth = 512;

// Well-formed texts the direct parse must take, giving nlohmann's value and types exactly.
TEST(Json_Direct_Parser, Takes_Well_Formed_Json_As_Nlohmann_Reads_It) {
    const char* const texts[] = {
        R"({"objects": [{"name": "A", "position": [1, -2.5, 3e2], "active": false}]})",
        R"([0, -0, 7, -7, 18446744073, -9223372036, 999999999999999999, -999999999999999999])",
        R"([0.0, -0.0, 1.5, 1e-320, 2.2250738585072014e-308, 1E+3, 0.1, 123456789.123456789])",
        // Around the edges of the exact short-decimal path: 15 significant digits, powers to 22.
        R"([0.3, -4.35, 1e22, 1e23, 1e-22, 1e-23, 123456789012345e-7, 1234567890123456e-7, 0.000001])",
        R"([2.5E+2, 0.1e1, 1e0000000000000000000001, 100000000000000000000000.5, 9007199254740993.0])",
        R"(["", "plain", "esc \" \\ \/ \b \f \n \r \t", "\u0041\u00e9\u20ac", "\ud83d\ude00", "\u0000x"])",
        "[\"caf\xC3\xA9\", \"\xE2\x82\xAC\", \"\xF0\x9F\x98\x80\", \"\xED\x9F\xBF\", \"\xF4\x8F\xBF\xBF\"]",
        R"({"b": 1, "a": 2, "b": {"c": [true, false, null]}})",  // a repeated key: the later value
        " \t\r\n{ } ",
        "[[], {}, [[]], {\"\": \"\"}]",
        "\xEF\xBB\xBF{\"bom\": 1}",
        "42",
        "\"top\"",
        "null",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        nlohmann::json direct;
        ASSERT_TRUE(Parse_Json_Direct(text, direct, kDepth));
        EXPECT_TRUE(Json_Same(direct, nlohmann::json::parse(text)));
    }
}

// Whatever nlohmann refuses, the direct parse declines, so that nlohmann's message is the one given.
TEST(Json_Direct_Parser, Declines_What_Nlohmann_Refuses) {
    const std::string texts[] = {
        "",
        " ",
        "{",
        "[1, 2",
        "[1,]",
        "{\"a\": 1,}",
        "{\"a\" 1}",
        "{a: 1}",
        "[01]",
        "[1.]",
        "[.5]",
        "[1e]",
        "[-]",
        "[+1]",
        "[1e400]",
        "[tru]",
        "[nul]",
        "[1] [2]",
        "[\"open]",
        "[\"tab\there\"]",
        std::string("[\"nul\0\"]", 8),
        "[\"\\x\"]",
        "[\"\\u12\"]",
        "[\"\\ud83d\"]",
        "[\"\\ud83d\\u0041\"]",
        "[\"\\ude00\"]",
        "[\"\xC0\xAF\"]",          // overlong
        "[\"\xED\xA0\x80\"]",      // a surrogate in UTF-8
        "[\"\xF4\x90\x80\x80\"]",  // past U+10FFFF
        "[\"\xE2\x82\"]",          // cut short
        "[\"\x80\"]",
        "\xEF\xBB{}",
        "// comment\n{}",
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        ASSERT_FALSE(nlohmann::json::accept(text));
        nlohmann::json direct;
        EXPECT_FALSE(Parse_Json_Direct(text, direct, kDepth));
    }
}

// Well-formed texts it leaves to nlohmann: integers nlohmann may store as unsigned or as floats
// past their range, and nesting past the limit the content check owns.
TEST(Json_Direct_Parser, Leaves_Edge_Numbers_And_Deep_Nesting_To_Nlohmann) {
    nlohmann::json out;
    EXPECT_FALSE(Parse_Json_Direct("[18446744073709551615]", out, kDepth));
    EXPECT_FALSE(Parse_Json_Direct("[-9223372036854775808]", out, kDepth));
    EXPECT_FALSE(Parse_Json_Direct("[99999999999999999999999]", out, kDepth));
    EXPECT_TRUE(Parse_Json_Direct("[[[1]]]", out, 3));
    EXPECT_FALSE(Parse_Json_Direct("[[[1]]]", out, 2));
    EXPECT_FALSE(Parse_Json_Direct("{\"a\": {\"b\": {}}}", out, 2));
}

// A deep text still meets the depth limit and a broken one nlohmann's message, through Parse_Content_Json.
TEST(Json_Direct_Parser, Content_Parse_Keeps_Its_Limits_And_Messages) {
    EXPECT_EQ(Parse_Content_Json(R"({"a": [1, 2.5, "x"]})", "t.json"),
              nlohmann::json::parse(R"({"a": [1, 2.5, "x"]})"));
    const std::string deep = std::string(600, '[') + std::string(600, ']');
    try {
        Parse_Content_Json(deep, "deep.json");
        FAIL() << "a text nesting 600 deep was taken";
    } catch (const Load_Error& e) {
        EXPECT_NE(std::string(e.what()).find("deep.json: malformed JSON: nests deeper than 512 levels"),
                  std::string::npos)
            << e.what();
    }
    try {
        Parse_Content_Json("{\"a\": 1,}", "bad.json");
        FAIL() << "a trailing comma was taken";
    } catch (const Load_Error& e) {
        EXPECT_NE(std::string(e.what()).find("bad.json: malformed JSON: [json.exception.parse_error.101]"),
                  std::string::npos)
            << e.what();
    }
}

// Every content file the game ships is taken directly and reads as nlohmann reads it.
TEST(Json_Direct_Parser, Reads_Every_Content_File_As_Nlohmann_Does) {
    int files = 0;
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(std::filesystem::path(NEON_SOURCE_DIR) / "content")) {
        if (entry.path().extension() != ".json")
            continue;
        SCOPED_TRACE(entry.path().string());
        const std::string text = Read_Content_Text(entry.path().string(), entry.path().string());
        nlohmann::json direct;
        ASSERT_TRUE(Parse_Json_Direct(text, direct, kDepth));
        EXPECT_TRUE(Json_Same(direct, nlohmann::json::parse(text)));
        ++files;
    }
    EXPECT_GT(files, 50);
}

}  // namespace
}  // namespace eng
