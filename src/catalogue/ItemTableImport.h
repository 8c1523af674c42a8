#pragma once
// The import command over folders: reads the eleven item tables and catalogue assets, runs the
// importer, and either reports what would change (--check) or replaces the changed catalogues
// atomically. Any unreadable table, bad row or bad catalogue stops the import before anything is
// written.

#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

/// The outcome of one import over a tables folder and a catalogue folder.
struct ImportReport {
  bool ok = false;                                   // every file read and every table applied
  bool checkOnly = false;
  std::vector<std::string> errors;                   // "Hat.json: row 3: cost: expected ..."
  std::vector<std::string> warnings;                 // applied anyway
  std::vector<std::string> differences;              // one line per value the import changes
  std::vector<std::filesystem::path> changedFiles;   // catalogues whose text differs from the import
  std::vector<std::filesystem::path> writtenFiles;   // replaced by this run (never in check mode)

  /// 0: done, or (check) nothing would change; 1: (check) differences found; 2: errors.
  int ExitCode() const;
};

/// File of a category's item table in a tables folder, e.g. "Hat.json".
std::filesystem::path ItemTablePath(const std::filesystem::path& tablesDir, std::string_view tableName);

/// Imports every table of `tablesDir` (Hat.json ... Neck.json) into the catalogues of
/// `catalogueDir` (HatData.json ... NeckData.json). With `checkOnly` nothing is written.
ImportReport ImportTables(const std::filesystem::path& tablesDir, const std::filesystem::path& catalogueDir,
                          bool checkOnly);

/// The command behind `vesk-runway import TABLES_DIR CATALOGUE_DIR [--check]`: runs ImportTables,
/// prints differences and a summary to `out`, errors and warnings to `err`; returns the exit code.
int RunItemImport(const std::filesystem::path& tablesDir, const std::filesystem::path& catalogueDir, bool checkOnly,
                  std::ostream& out, std::ostream& err);
