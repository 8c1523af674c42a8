#include "cli/SaveCommand.h"

#include <CLI/CLI.hpp>

#include <nlohmann/json.hpp>

#include "engine/core/Core.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/DataFolderLock.h"
#include "progress/DataManager.h"
#include "progress/PlayerDataCodec.h"
#include "progress/SaveArchive.h"

namespace vesk::cli {

namespace {

using Kind = SaveArchive::CopyState::Kind;

const char* KindName(Kind k) {
  switch (k) {
    case Kind::Absent: return "absent";
    case Kind::Readable: return "readable";
    case Kind::Damaged: return "damaged";
  }
  return "?";
}

std::string Describe(const SaveArchive::CopyState& c) {
  std::string s = KindName(c.kind);
  if (c.kind == Kind::Readable) {
    s += ": " + std::to_string(c.record.playTime) + " level(s) started, " + std::to_string(c.record.coin) +
         " coins, " + std::to_string(c.record.starEarn) + " stars, " + std::to_string(c.record.listItemOwned.size()) +
         " items owned";
  }
  if (!c.detail.empty()) s += " (" + c.detail + ")";
  return s;
}

nlohmann::ordered_json ToJson(const SaveArchive::CopyState& c) {
  nlohmann::ordered_json j;
  j["state"] = KindName(c.kind);
  if (c.kind == Kind::Readable) {
    j["playTime"] = c.record.playTime;
    j["coin"] = c.record.coin;
    j["starEarn"] = c.record.starEarn;
    j["itemsOwned"] = c.record.listItemOwned.size();
  }
  if (!c.detail.empty()) j["detail"] = c.detail;
  return j;
}

int Check(const std::filesystem::path& dataDir, bool json, std::ostream& out) {
  const SaveArchive::Report r = SaveArchive::Inspect(dataDir);
  std::string lockError;
  const bool inUse = !DataFolderLock::Acquire(dataDir, lockError);
  const bool same = r.database.kind == Kind::Readable && r.backup.kind == Kind::Readable &&
                    PlayerDataCodec::ToJson(r.database.record) == PlayerDataCodec::ToJson(r.backup.record);
  const bool damaged = r.database.kind == Kind::Damaged || r.backup.kind == Kind::Damaged;
  if (json) {
    nlohmann::ordered_json j;
    j["dataDir"] = dataDir.string();
    j["database"] = ToJson(r.database);
    j["backup"] = ToJson(r.backup);
    j["copiesAgree"] = same;
    j["inUse"] = inUse;
    out << j.dump() << std::endl;
  } else {
    out << "save in " << dataDir << ":\n"
        << "  record in the database (prefs.sqlite): " << Describe(r.database) << "\n"
        << "  backup copy (" << DataManager::kBackupFileName << "): " << Describe(r.backup) << "\n";
    if (r.database.kind == Kind::Readable && r.backup.kind == Kind::Readable)
      out << "  " << (same ? "the two copies agree" : "the two copies differ; the game loads the database's") << "\n";
    if (inUse) out << "  " << lockError << "\n";
    if (damaged) out << "  a damaged copy is kept aside by the game at its next start; nothing is lost by it\n";
    out << std::flush;
  }
  return damaged ? 1 : 0;
}

int Import(const std::filesystem::path& dataDir, const std::filesystem::path& file, std::ostream& out,
           std::ostream& err) {
  PlayerData record;
  std::string text, error;
  if (!SaveArchive::ReadExport(file, record, text, error)) {
    err << "save import: " << error << "; nothing was changed\n";
    return 1;
  }
  std::unique_ptr<DataFolderLock> lock = DataFolderLock::Acquire(dataDir, error);
  if (!lock) {
    err << "save import: " << error << "\n";
    return 1;
  }
  ApplicationOptions ao;
  ao.dataDir = dataDir;
  ao.consoleLevel = LogLevel::Error;
  Application app(ao);
  DataManager* dm = GameObject::Create("DataManager")->AddComponent<DataManager>();
  dm->LoadData();
  std::string message;
  if (!dm->ImportRecord(record, message)) {
    err << "save import: " << message << "\n";
    return 1;
  }
  out << "imported " << file << " into " << dataDir << " (" << record.playTime << " level(s) started, " << record.coin
      << " coins); " << message << std::endl;
  return 0;
}

}  // namespace

void AddSaveCommand(CLI::App& app, SaveCommandOptions& o) {
  auto* save = app.add_subcommand("save", "Export, import or check the player's save");
  save->require_subcommand(1);
  save->add_option("--data-dir", o.dataDir, "Persistent-data folder (default: the player's own)");
  auto* exp = save->add_subcommand("export", "Write the player record, with a format version and a checksum, to FILE");
  exp->add_option("FILE", o.file, "File to write")->required();
  exp->callback([&o] { o.command = "export"; });
  auto* imp = save->add_subcommand("import", "Check FILE whole, keep the current save aside and install FILE's");
  imp->add_option("FILE", o.file, "An exported save")->required();
  imp->callback([&o] { o.command = "import"; });
  auto* chk = save->add_subcommand("check", "Report the state of both stored copies of the record");
  chk->add_flag("--json", o.json, "One JSON object");
  chk->callback([&o] { o.command = "check"; });
  // --data-dir may come after the action too.
  for (CLI::App* action : {exp, imp, chk}) action->fallthrough();
}

int RunSaveCommand(const SaveCommandOptions& o, std::ostream& out, std::ostream& err) {
  const std::filesystem::path dataDir =
      ResolveDataDir(o.dataDir.empty() ? std::nullopt : std::optional<std::filesystem::path>(o.dataDir));
  if (o.command == "check") return Check(dataDir, o.json, out);
  if (o.command == "import") return Import(dataDir, o.file, out, err);
  if (o.command == "export") {
    std::string error;
    if (!SaveArchive::ExportFrom(dataDir, o.file, error)) {
      err << "save export: " << error << "\n";
      return 1;
    }
    out << "exported the save of " << dataDir << " to " << o.file << std::endl;
    return 0;
  }
  err << "save: choose export, import or check\n";
  return 2;
}

}  // namespace vesk::cli
