#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <sstream>

#include "TempFolder.h"
#include "catalogue/CatalogueJson.h"
#include "catalogue/ItemTableImport.h"
#include "engine/storage/AtomicFile.h"

namespace {

// A minimal data set: every category has a None record and one item, and a table row for each.
class ImportFolders : public ::testing::Test {
 protected:
  void SetUp() override {
    // Runs once per item category. The tag only carries the record type, from which the traits
    // give the container, the list member, the enum and the file names.
    ForEachCategory([&](auto tag) {
      using R = typename decltype(tag)::type;
      using Traits = ItemCategory<R>;
      typename Traits::Container container;
      auto& list = container.*Traits::list;
      // Index 0 keeps its default values and serves as the None record; only index 1 is filled in.
      list.resize(2);
      list[1].type = static_cast<typename Traits::TypeEnum>(1);
      // The table rows have no item id, so this value must survive an import; a later test looks
      // for the 7 again.
      list[1].itemId = 7;
      list[1].afDeco = "d";
      list[1].afItem = "i";
      TempFolder::Write(CataloguePath(Traits::catalogueName),
                        CatalogueJson::Dump(CatalogueJson::ContainerToJson<R>(container)));
      const std::string first = ToString(static_cast<typename Traits::TypeEnum>(1));
      // The None row agrees with its record, while the item row says COIN and 40 against the
      // catalogue's FREE and 0. That gives the check something to report.
      TempFolder::Write(TablePath(Traits::tableName), "[" + Row("None", "FREE", 0, 0) + ",\n " + Row(first, "COIN", 40, 2) + "]\n");
    });
  }
  // Builds one table row as JSON text, with the same score in all eight theme columns. Name and
  // currency go in unescaped, so they must not contain quotes or backslashes.
  static std::string Row(const std::string& name, const std::string& currency, int cost, int score) {
    const std::string s = std::to_string(score);
    return "{\"name\": \"" + name + "\", \"currency\": \"" + currency + "\", \"cost\": " + std::to_string(cost) +
           ", \"Modern\": " + s + ", \"school\": " + s + ", \"universe\": " + s + ", \"Ancient\": " + s +
           ", \"summer\": " + s + ", \"Sport\": " + s + ", \"Holiday\": " + s + ", \"Beach\": " + s + "}";
  }
  std::filesystem::path CataloguePath(std::string_view name) const { return catalogues / (std::string(name) + ".json"); }
  std::filesystem::path TablePath(std::string_view name) const { return tables / (std::string(name) + ".json"); }
  // Maps file name to full content, so comparing two snapshots detects changed bytes as well as
  // added or removed files. Tables are not included.
  std::map<std::string, std::string> Snapshot() const {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(catalogues))
      files[entry.path().filename().string()] = TempFolder::Read(entry.path());
    return files;
  }

  // Must be declared before the two paths below, because members are initialised in declaration
  // order and both are built from it.
  TempFolder root;
  std::filesystem::path tables = root / "tables";
  std::filesystem::path catalogues = root / "catalogue";
};

TEST_F(ImportFolders, CheckReportsDifferencesWithoutWriting) {
  const auto before = Snapshot();
  std::ostringstream out, err;
  EXPECT_EQ(RunItemImport(tables, catalogues, true, out, err), 1);
  EXPECT_EQ(Snapshot(), before);
  const std::string text = out.str();
  EXPECT_NE(text.find("HatData.json: listHat[1] HeadPhone1: currency FREE -> COIN"), std::string::npos) << text;
  EXPECT_NE(text.find("HatData.json: listHat[1] HeadPhone1: price 0 -> 40"), std::string::npos) << text;
  // One file per category; adding a category changes this count and the file count in the next
  // test.
  EXPECT_NE(text.find("11 catalogue(s) differ"), std::string::npos) << text;
}

TEST_F(ImportFolders, ImportWritesEveryCatalogueAndACheckAfterwardsIsClean) {
  std::ostringstream out, err;
  ASSERT_EQ(RunItemImport(tables, catalogues, false, out, err), 0) << err.str();
  const auto bags = CatalogueJson::LoadContainer<BagData>(CataloguePath("BagData"));
  ASSERT_EQ(bags.listBag.size(), 2u);
  EXPECT_EQ(bags.listBag[1].currency, Currency::COIN);
  EXPECT_EQ(bags.listBag[1].price, 40);
  // One mapping entry for each of the eight score columns in the row.
  EXPECT_EQ(bags.listBag[1].mappingList.size(), 8u);
  EXPECT_EQ(bags.listBag[1].itemId, 7);
  // No temporary files are left next to the catalogues.
  EXPECT_EQ(Snapshot().size(), 11u);

  // A check right after the write must find nothing, neither in values nor in layout.
  const ImportReport again = ImportTables(tables, catalogues, true);
  EXPECT_TRUE(again.ok);
  EXPECT_TRUE(again.differences.empty());
  EXPECT_EQ(again.ExitCode(), 0);
}

TEST_F(ImportFolders, ABadRowAnywhereStopsTheWholeImport) {
  // Hats and shoes are fine; the neck table has a bad score. Nothing may be written.
  TempFolder::Write(TablePath("Neck"), "[\n" + Row("None", "FREE", 0, 0) + ",\n" +
                                            "{\"name\": \"Necklace1\", \"currency\": \"ADS\", \"cost\": 0, \"Modern\": \"x\", "
                                            "\"school\": 1, \"universe\": 1, \"Ancient\": 1, \"summer\": 1, \"Sport\": 1, "
                                            "\"Holiday\": 1, \"Beach\": 1}]");
  // Taken after the bad table is in place, so it holds the catalogues exactly as the import finds
  // them.
  const auto before = Snapshot();
  std::ostringstream out, err;
  EXPECT_EQ(RunItemImport(tables, catalogues, false, out, err), 2);
  EXPECT_EQ(Snapshot(), before);
  // Rows are counted from 1 and the None row is row 1, so the bad Necklace1 row is row 2.
  EXPECT_NE(err.str().find("Neck.json: row 2: Modern: expected a whole number"), std::string::npos) << err.str();
  EXPECT_NE(err.str().find("no catalogue was written"), std::string::npos);
}

TEST_F(ImportFolders, MissingOrBrokenInputFilesAreErrors) {
  std::filesystem::remove(TablePath("Wing"));
  TempFolder::Write(CataloguePath("GlassData"), "{\"listGlass\": [{\"type\": 99}]}");
  const auto before = Snapshot();
  const ImportReport report = ImportTables(tables, catalogues, false);
  EXPECT_FALSE(report.ok);
  EXPECT_EQ(report.ExitCode(), 2);
  EXPECT_TRUE(report.writtenFiles.empty());
  EXPECT_EQ(Snapshot(), before);
  std::string all;
  for (const auto& e : report.errors) all += e + "\n";
  EXPECT_NE(all.find("Wing.json: does not exist"), std::string::npos) << all;
  EXPECT_NE(all.find("GlassData.json: listGlass[0].type: 99 is not a GlassType value"), std::string::npos) << all;
}

// Each input problem is named for what it is, never as an empty folder or as bad JSON.
TEST_F(ImportFolders, UnreadableInputsSayWhatHappened) {
  struct Case {
    const char* name;
    std::function<void()> spoil;
    const char* expected;
  };
  const Case cases[] = {
      {"TablesFolderMissing", [&] { std::filesystem::remove_all(tables); }, "the tables folder"},
      {"TablesFolderIsAFile",
       [&] {
         std::filesystem::remove_all(tables);
         TempFolder::Write(tables, "x");
       },
       "is a file, not a folder"},
      {"TableIsAFolder",
       [&] {
         std::filesystem::remove(TablePath("Hat"));
         std::filesystem::create_directory(TablePath("Hat"));
       },
       "Hat.json: is a folder, not a file"},
  };
  auto reset = [&] {
    std::filesystem::remove_all(tables);
    std::filesystem::remove_all(catalogues);
    SetUp();
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    reset();
    c.spoil();
    const ImportReport report = ImportTables(tables, catalogues, false);
    EXPECT_EQ(report.ExitCode(), 2);
    std::string all;
    for (const auto& e : report.errors) all += e + "\n";
    EXPECT_NE(all.find(c.expected), std::string::npos) << all;
    EXPECT_EQ(all.find("not valid JSON"), std::string::npos) << all;
    EXPECT_EQ(all.find("no rows"), std::string::npos) << all;
  }
  // A disk error while reading a table (injected at the storage layer's seam).
  reset();
  vesk::ScopedFileFault fault([](vesk::AtomicFile::Step s) { return s == vesk::AtomicFile::Step::ReadData ? EIO : 0; });
  const ImportReport report = ImportTables(tables, catalogues, false);
  ASSERT_FALSE(report.errors.empty());
  EXPECT_NE(report.errors[0].find("input/output error"), std::string::npos) << report.errors[0];
}

TEST_F(ImportFolders, DeeplyNestedTableIsRefusedBeforeParsing) {
  TempFolder::Write(TablePath("Hat"), std::string(100000, '[') + std::string(100000, ']'));
  const auto before = Snapshot();
  const ImportReport report = ImportTables(tables, catalogues, false);
  EXPECT_EQ(report.ExitCode(), 2);
  EXPECT_EQ(Snapshot(), before);
  std::string all;
  for (const auto& e : report.errors) all += e + "\n";
  EXPECT_NE(all.find("Hat.json: nested deeper than 512 levels"), std::string::npos) << all;
}

TEST_F(ImportFolders, LayoutOnlyDifferencesCountForTheCheck) {
  // Import first, so that the values already agree and the rewritten file below differs in
  // whitespace alone.
  ASSERT_EQ(ImportTables(tables, catalogues, false).ExitCode(), 0);
  // Same values, compact layout: the check must still flag it so committed files stay byte-exact.
  const auto path = CataloguePath("ShoeData");
  TempFolder::Write(path, CatalogueJson::Parse(TempFolder::Read(path), "x").dump() + "\n");
  const ImportReport report = ImportTables(tables, catalogues, true);
  EXPECT_EQ(report.ExitCode(), 1);
  ASSERT_EQ(report.changedFiles.size(), 1u);
  EXPECT_EQ(report.changedFiles[0], path);
  ASSERT_EQ(report.differences.size(), 1u);
  EXPECT_NE(report.differences[0].find("layout differs"), std::string::npos);
}

}  // namespace
