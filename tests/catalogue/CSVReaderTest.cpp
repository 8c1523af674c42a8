/*
 * Semicolon-separated text is read into rows keyed by its header line, or into a plain map of keys
 * to values, and these tests pin what comes out for ragged lines, quotes, line endings and absent
 * input. Most cases pass literal text straight to a reader and compare the whole result, so a
 * stray row or column fails as surely as a missing one. The last test goes through files instead:
 * it points the reader's shared resource root at a temporary folder and has to put the old root
 * back before it ends.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "catalogue/CSVReader.h"

namespace {

using Row = CSVReader::Row;

TEST(CSVReader, ReadsRowsByHeaderAndTrimsQuotes) {
  // The note field has two quotes on each side and comes out as x, so trimming takes every quote
  // at the ends, not one pair.
  const TableText table{"t", "id;name;note\n1;\"Red hat\";\"\"x\"\"\n2;b\n"};
  const auto rows = CSVReader::Read(&table);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0], (Row{{"id", "1"}, {"name", "Red hat"}, {"note", "x"}}));
  // A short line fills only the columns it has.
  EXPECT_EQ(rows[1], (Row{{"id", "2"}, {"name", "b"}}));
}

TEST(CSVReader, EdgeCasesOfLinesAndFields) {
  struct Case {
    const char* what;
    std::string text;
    std::vector<Row> expected;
  };
  const Case cases[] = {
      {"header only", "a;b", {}},
      {"header and newline", "a;b\n", {}},
      {"line starting with a separator is skipped", "a;b\n;x\n1;2", {Row{{"a", "1"}, {"b", "2"}}}},
      {"CRLF ends lines, the empty pieces are skipped", "a;b\r\n1;2\r\n3;4\r\n",
       {Row{{"a", "1"}, {"b", "2"}}, Row{{"a", "3"}, {"b", "4"}}}},
      {"a lone CR ends a line too", "a\r1\r2", {Row{{"a", "1"}}, Row{{"a", "2"}}}},
      {"a trailing separator gives an empty last field", "a;b\n1;", {Row{{"a", "1"}, {"b", ""}}}},
      {"extra fields beyond the header are dropped", "a\n1;2;3", {Row{{"a", "1"}}}},
      // No escaping: a separator inside quotes still splits.
      {"quoted separator splits", "a;b\n\"x;y\"", {Row{{"a", "x"}, {"b", "y"}}}},
      {"quotes inside a field stay", "a\nsay \"hi\" now", {Row{{"a", "say \"hi\" now"}}}},
  };
  for (const auto& c : cases) {
    const TableText table{"t", c.text};
    EXPECT_EQ(CSVReader::Read(&table), c.expected) << c.what;
  }
  // The cast names the pointer overload, since Read also takes a resource name; a null table gives
  // no rows.
  EXPECT_TRUE(CSVReader::Read(static_cast<const TableText*>(nullptr)).empty());
}

TEST(CSVReader, StringReadersTurnBarsIntoSpaces) {
  EXPECT_EQ(CSVReader::ReadStringDataType("k;v\nRed|hat;big|one"), (std::vector<Row>{Row{{"k", "Red hat"}, {"v", "big one"}}}));
  // ReadStringData ends lines at spaces as well, so "a b" is two lines.
  EXPECT_EQ(CSVReader::ReadStringData("k;v 1;x|y 2;z"),
            (std::vector<Row>{Row{{"k", "1"}, {"v", "x y"}}, Row{{"k", "2"}, {"v", "z"}}}));
  EXPECT_TRUE(CSVReader::ReadStringData(std::nullopt).empty());
}

TEST(CSVReader, KeyValueTables) {
  // Header line skipped; quotes trimmed; "|" becomes a space.
  EXPECT_EQ(CSVReader::ReadKeyValue("key;value\n\"a\";\"b|c\""), (std::map<std::string, std::string>{{"a", "b c"}}));
  // A later key replaces the earlier value; a line without a second field gives an empty value;
  // a line with an empty first field is skipped.
  EXPECT_EQ(CSVReader::ReadKeyValue("h\nx;1\ny\n;z\nx;2\r\n"), (std::map<std::string, std::string>{{"x", "2"}, {"y", ""}}));
  // Here too a space ends a line: "h" is the skipped header, then "a;1" and "b;2" are the entries.
  EXPECT_EQ(CSVReader::ReadKeyValueType("h a;1 b;2"), (std::map<std::string, std::string>{{"a", "1"}, {"b", "2"}}));
  EXPECT_TRUE(CSVReader::ReadKeyValue(std::nullopt).empty());
  EXPECT_TRUE(CSVReader::ReadKeyValue("only a header").empty());
}

TEST(CSVReader, ReadsBuiltInResourcesByName) {
  // The process id keeps test runs that overlap in time out of each other's folder.
  const auto root = std::filesystem::temp_directory_path() / ("vesk-csv-" + std::to_string(::getpid()));
  std::filesystem::create_directories(root);
  const auto previous = CSVReader::ResourceRoot();
  CSVReader::SetResourceRoot(root);
  // The temporary stream closes at the end of the statement, so the text is on disk before Read
  // opens the file.
  std::ofstream(root / "names.csv") << "n\nAda\n";
  // The explicit length 4 is needed because the text holds a NUL; without it the string would stop
  // after "n" and the newline.
  std::ofstream(root / "blob.txt", std::ios::binary) << std::string("n\n\0x", 4);
  EXPECT_EQ(CSVReader::Read(std::string_view("names")), (std::vector<Row>{Row{{"n", "Ada"}}}));
  EXPECT_TRUE(CSVReader::Read(std::string_view("blob")).empty()) << "binary resource";
  EXPECT_TRUE(CSVReader::Read(std::string_view("missing")).empty());
  // The checks above are EXPECTs, which carry on after a failure, so this restore still runs when
  // one of them fails.
  CSVReader::SetResourceRoot(previous);
  std::filesystem::remove_all(root);
}

}  // namespace
