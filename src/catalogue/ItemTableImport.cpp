#include "catalogue/ItemTableImport.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <ostream>
#include <tuple>

#include "catalogue/CatalogueJson.h"
#include "catalogue/DataConvert.h"
#include "engine/storage/AtomicFile.h"

int ImportReport::ExitCode() const {
  // Errors are tested first: a check that finds differences in one table and a bad row in another
  // gives 2, not 1. A writing run that changed files gives 0.
  if (!ok) return 2;
  if (checkOnly && !changedFiles.empty()) return 1;
  return 0;
}

std::filesystem::path ItemTablePath(const std::filesystem::path& tablesDir, std::string_view tableName) {
  return tablesDir / (std::string(tableName) + ".json");
}

namespace {

// Formats a list as "[A 3, B 5]", with each theme's own name in place of A and B; an empty list
// gives "[]".
std::string ScoresText(const std::vector<ThemeScoreMapping>& list) {
  std::string text = "[";
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (i) text += ", ";
    text += ToString(list[i].theme) + " " + std::to_string(list[i].score);
  }
  return text + "]";
}

// One line per changed value, so a reviewer sees exactly what a table edit does.
template <ItemRecord R>
void DescribeChanges(const std::string& file, const R& before, const R& after, std::size_t index,
                     std::vector<std::string>& out) {
  // Only currency, price and the mapping list are compared below, so another imported field would
  // need its own test here to get a line.
  const std::string where =
      file + ": " + std::string(ItemCategory<R>::listField) + "[" + std::to_string(index) + "] " + ToString(after.type);
  if (before.currency != after.currency)
    out.push_back(where + ": currency " + ToString(before.currency) + " -> " + ToString(after.currency));
  if (before.price != after.price)
    out.push_back(where + ": price " + std::to_string(before.price) + " -> " + std::to_string(after.price));
  if (before.mappingList == after.mappingList) return;
  bool sameThemes = before.mappingList.size() == after.mappingList.size();
  // Testing sameThemes in the loop condition keeps lists of different lengths from being indexed
  // at all, and stops at the first mismatch.
  for (std::size_t i = 0; sameThemes && i < after.mappingList.size(); ++i)
    sameThemes = before.mappingList[i].theme == after.mappingList[i].theme;
  // Themes are compared by position, so [A 1, B 2] becoming [B 2, A 1] prints both lists whole,
  // while [A 1, B 2] becoming [A 1, B 4] prints just "B score 2 -> 4".
  if (!sameThemes) {
    out.push_back(where + ": mappingList " + ScoresText(before.mappingList) + " -> " + ScoresText(after.mappingList));
    return;
  }
  for (std::size_t i = 0; i < after.mappingList.size(); ++i) {
    if (before.mappingList[i].score != after.mappingList[i].score) {
      out.push_back(where + ": " + ToString(after.mappingList[i].theme) + " score " +
                    std::to_string(before.mappingList[i].score) + " -> " + std::to_string(after.mappingList[i].score));
    }
  }
}

template <ItemRecord R>
struct CategoryRun {
  std::filesystem::path catalogueFile;
  std::string oldText;
  std::optional<typename ItemCategory<R>::Container> before, after;
  std::optional<TableText> table;
};

// DataConvert's own order of imports.
template <class F>
void ForEachImportOrder(F&& f) {
  // The tag carries the record type to the generic callback; the member pointers name the import
  // method, the text it is given and the container it edits. All must belong to one category. This
  // order is also the order of messages and of writes.
  f(CategoryTag<BagData>{}, &DataConvert::ImportBagData, &DataConvert::jsonBagTxt, &DataConvert::scrBag);
  f(CategoryTag<HatData>{}, &DataConvert::ImportHatData, &DataConvert::jsonHatTxt, &DataConvert::scrHat);
  f(CategoryTag<SkirtData>{}, &DataConvert::ImportSkirtData, &DataConvert::jsonSkirtTxt, &DataConvert::scrSkirt);
  f(CategoryTag<ShirtData>{}, &DataConvert::ImportShirtData, &DataConvert::jsonShirtTxt, &DataConvert::scrShirt);
  f(CategoryTag<DressData>{}, &DataConvert::ImportDressData, &DataConvert::jsonDressTxt, &DataConvert::scrDress);
  f(CategoryTag<WingData>{}, &DataConvert::ImportWingData, &DataConvert::jsonWingTxt, &DataConvert::scrWing);
  f(CategoryTag<HairData>{}, &DataConvert::ImportHairData, &DataConvert::jsonHairTxt, &DataConvert::scrHair);
  f(CategoryTag<NeckData>{}, &DataConvert::ImportNeckData, &DataConvert::jsonNeckTxt, &DataConvert::scrNeck);
  f(CategoryTag<GlassData>{}, &DataConvert::ImportGlassData, &DataConvert::jsonGlassTxt, &DataConvert::scrGlass);
  f(CategoryTag<ShoeData>{}, &DataConvert::ImportShoeData, &DataConvert::jsonShoeTxt, &DataConvert::scrShoe);
  f(CategoryTag<EmotionData>{}, &DataConvert::ImportEmoData, &DataConvert::jsonEmoTxt, &DataConvert::scrEmo);
}

// Why `dir` cannot be listed, or an empty string; an unreadable folder must not pass for an empty one.
std::string FolderProblem(const std::filesystem::path& dir, const char* what) {
  struct stat st {};
  if (::stat(dir.c_str(), &st) != 0) {
    const int e = errno;
    return std::string(what) + " \"" + dir.string() + "\" " +
           (e == ENOENT ? std::string("does not exist") : std::string("cannot be read: ") + std::strerror(e));
  }
  if (!S_ISDIR(st.st_mode)) return std::string(what) + " \"" + dir.string() + "\" is a file, not a folder";
  DIR* d = ::opendir(dir.c_str());
  if (!d) {
    return std::string(what) + " \"" + dir.string() + "\" cannot be read: " + std::strerror(errno) +
           (errno == EACCES ? " (check its permissions)" : "");
  }
  ::closedir(d);
  return {};
}

}  // namespace

ImportReport ImportTables(const std::filesystem::path& tablesDir, const std::filesystem::path& catalogueDir,
                          bool checkOnly) {
  ImportReport report;
  report.checkOnly = checkOnly;
  for (const auto& [dir, what] :
       {std::pair{tablesDir, "the tables folder"}, std::pair{catalogueDir, "the catalogue folder"}})
    if (std::string problem = FolderProblem(dir, what); !problem.empty()) report.errors.push_back(problem);
  if (!report.errors.empty()) return report;
  DataConvert convert;
  // Outputs staged in memory: (file, old text, new text).
  std::vector<std::tuple<std::filesystem::path, std::string, std::string>> outputs;

  ForEachImportOrder([&](auto tag, auto importMethod, auto textField, auto containerField) {
    using R = typename decltype(tag)::type;
    using Traits = ItemCategory<R>;
    const std::filesystem::path tableFile = ItemTablePath(tablesDir, Traits::tableName);
    const std::filesystem::path catalogueFile = catalogueDir / (std::string(Traits::catalogueName) + ".json");

    std::optional<typename Traits::Container> before;
    std::string oldText;
    try {
      oldText = CatalogueJson::ReadTextFile(catalogueFile);
      before = CatalogueJson::ContainerFromJson<R>(CatalogueJson::Parse(oldText, catalogueFile.string()),
                                                   catalogueFile.string());
    } catch (const CatalogueDataError& e) {
      report.errors.push_back(e.what());
    }
    try {
      convert.*textField = TableText{tableFile.string(), CatalogueJson::ReadTextFile(tableFile)};
    } catch (const CatalogueDataError& e) {
      report.errors.push_back(e.what());
    }
    if (!before || !(convert.*textField)) return;

    typename Traits::Container after = *before;
    convert.*containerField = &after;
    const DataConvert::ImportResult result = (convert.*importMethod)();
    convert.*containerField = nullptr;
    for (const auto& issue : result.errors) report.errors.push_back(issue.ToString());
    for (const auto& issue : result.warnings) report.warnings.push_back(issue.ToString());
    if (!result.ok()) return;

    const auto& oldRecords = (*before).*Traits::list;
    const auto& newRecords = after.*Traits::list;
    for (std::size_t i = 0; i < newRecords.size(); ++i)
      DescribeChanges(catalogueFile.string(), oldRecords[i], newRecords[i], i, report.differences);
    std::string newText = CatalogueJson::Dump(CatalogueJson::ContainerToJson<R>(after));
    if (newText != oldText) {
      if (*before == after) {
        report.differences.push_back(catalogueFile.string() +
                                     ": same values, but the layout differs from the importer's output");
      }
      report.changedFiles.push_back(catalogueFile);
      outputs.emplace_back(catalogueFile, std::move(oldText), std::move(newText));
    }
  });

  report.ok = report.errors.empty();
  if (!report.ok || checkOnly || outputs.empty()) return report;

  // Each catalogue is replaced atomically; they are independent of one another, so a failure
  // part-way leaves every file either old or new, never torn.
  for (const auto& [file, oldText, newText] : outputs) {
    const vesk::FileResult result = vesk::AtomicFile::Write(file, newText);
    if (!result) {
      report.errors.push_back("cannot write " + file.string() + ": " + result.error);
      report.ok = false;
      break;
    }
    report.writtenFiles.push_back(file);
  }
  return report;
}

int RunItemImport(const std::filesystem::path& tablesDir, const std::filesystem::path& catalogueDir, bool checkOnly,
                  std::ostream& out, std::ostream& err) {
  const ImportReport report = ImportTables(tablesDir, catalogueDir, checkOnly);
  for (const auto& line : report.errors) err << "error: " << line << "\n";
  for (const auto& line : report.warnings) err << "warning: " << line << "\n";
  // A failed run prints no differences, since those gathered cover only the categories that
  // imported.
  if (!report.ok) {
    err << "import stopped: " << report.errors.size() << " error(s); "
        << (report.writtenFiles.empty() ? std::string("no catalogue was written")
                                        : std::to_string(report.writtenFiles.size()) + " catalogue(s) written before the failure")
        << ". Fix the named table rows or files and run it again.\n";
    return report.ExitCode();
  }
  // Printed in both modes, so a writing run also lists what it changed.
  for (const auto& line : report.differences) out << line << "\n";
  if (checkOnly) {
    if (report.changedFiles.empty()) {
      out << "catalogues are up to date with the tables\n";
    } else {
      out << report.changedFiles.size() << " catalogue(s) differ from a fresh import of the tables; run without "
          << "--check to rewrite them\n";
    }
  } else {
    // The count is 0 when all catalogues already matched their tables.
    out << "imported " << tablesDir.string() << " into " << catalogueDir.string() << ": "
        << report.writtenFiles.size() << " catalogue(s) rewritten\n";
  }
  return report.ExitCode();
}
