/*
 * Checks the analytics file writer from JSON text to file contents, including a path that cannot
 * be written, and then how Remote_Values parses and refuses input. The file test uses a temporary
 * folder and compares the file with To_Json_Line's own output, whose exact form is pinned first.
 */
#include "engine/services/Analytics_File_Writer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/services/Remote_Values.h"
#include "engine/services/Test_Files.h"

namespace eng {
namespace {

TEST(Analytics_File, OneJsonLinePerEventWithItsParametersInOrder) {
    Analytics_Event e;
    // 2.26666666 * 1000 rounds to 2267, which is written as 2.267.
    e.Time = 2.26666666;
    e.Channel = "event";
    e.Name = "level_started";
    e.Parameters = {
        {"level", "Level000"}, {"level_name", "level_01"}, {"section", "Bending"}, {"progression", "1"}};
    EXPECT_EQ(Analytics_File_Writer::To_Json_Line(e),
              R"({"time":2.267,"channel":"event","event":"level_started","params":{"level":"Level000",)"
              R"("level_name":"level_01","section":"Bending","progression":"1"}})");
    Analytics_Event quoted;
    quoted.Channel = "design";
    quoted.Name = "Buy:\"odd\"\n\xff";  // quotes, a newline and a byte that is not UTF-8 stay on one line
    const std::string line = Analytics_File_Writer::To_Json_Line(quoted);
    EXPECT_EQ(line.find('\n'), std::string::npos);
    // In the raw string \n is a backslash and an n, so this looks for the escaped newline, while
    // the check above rules out a real one.
    EXPECT_NE(line.find(R"(\"odd\"\n)"), std::string::npos);

    // The writer makes the file's folder itself.
    const eng::testing::Temp_Folder folder{"analytics-writer"};
    const auto path = folder / "analytics" / "events.jsonl";
    {
        Analytics_File_Writer writer(path);
        writer.Initialize();
        writer.Record(e);
        writer.Record(quoted);
        // Written at once: readable before the writer goes.
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        EXPECT_EQ(text.str(), Analytics_File_Writer::To_Json_Line(e) + "\n" + line + "\n");
        EXPECT_TRUE(writer.Problem().empty());
    }
    // The first writer's scope has ended, so its file is closed before this one opens the same
    // path.
    Analytics_File_Writer again(path);  // a new session starts the file afresh
    again.Initialize();
    EXPECT_EQ(std::filesystem::file_size(path), 0u);
}

TEST(Analytics_File, AFileThatCannotBeWrittenIsReportedAndItsEventsCounted) {
    // /proc does not let ordinary folders be created, so both the folder and the file fail to
    // open.
    Analytics_File_Writer writer("/proc/neon-cannot-write/events.jsonl");
    writer.Initialize();
    EXPECT_NE(writer.Problem().find("cannot write analytics file"), std::string::npos);
    // Even an empty event counts as dropped, because Record finds no open file.
    writer.Record(Analytics_Event{});
    EXPECT_EQ(writer.Dropped(), 1u);
}

TEST(Remote_Values, KeepsEachValueAsTextAndRefusesWhatIsNotAValue) {
    Remote_Values v;
    std::string problem;
    EXPECT_TRUE(
        v.Load_Text(R"({"progression": 3, "customer": "1", "autobend": true, "ratio": 0.5})", problem));
    EXPECT_EQ(*v.Find("progression"), "3");
    EXPECT_EQ(*v.Find("customer"), "1");
    EXPECT_EQ(*v.Find("autobend"), "true");
    EXPECT_EQ(*v.Find("ratio"), "0.5");
    EXPECT_EQ(v.Find("missing"), nullptr);
    // One bad value makes the whole load return false, yet "a" is kept; the message names "b"
    // although "d" has no usable value either.
    EXPECT_FALSE(v.Load_Text(R"({"a": 1, "b": {"c": 2}, "d": null})", problem));
    EXPECT_EQ(problem, "\"b\" is not a number, string or boolean");
    EXPECT_EQ(*v.Find("a"), "1");  // the good ones stay
    EXPECT_EQ(v.Find("d"), nullptr);
    // Empty text, an array, a cut-off object and a bare number are refused outright. The store
    // still held "a" from the load above, so a size of 0 also shows that old values are cleared.
    for (const char* bad : {"", "[1, 2]", "{\"a\": 1", "3"}) {
        EXPECT_FALSE(v.Load_Text(bad, problem)) << bad;
        EXPECT_EQ(v.Size(), 0u) << bad;
    }
    EXPECT_FALSE(v.Load_File("/nonexistent/remote.json", problem));
    EXPECT_EQ(problem, "cannot read /nonexistent/remote.json");
}

}  // namespace
}  // namespace eng
