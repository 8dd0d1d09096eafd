// Build-time tool: makes the suite's SQLite databases from their SQL text sources.
//
//   orifex_makedb build OUT SQL...     build OUT afresh from the SQL files, in the order given
//   orifex_makedb install SRC DST      copy SRC to DST only when DST does not exist
//   orifex_makedb empty DST            create an empty database DST only when it does not exist
//
// A database that already exists in the program folder is the user's data: "install" and
// "empty" never touch it. Every file is written beside its target and renamed at the end, so
// an interrupted build never leaves half a database.
#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

bool exec(sqlite3* db, const std::string& sql, const std::string& where) {
  char* err = nullptr;
  if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err) != SQLITE_OK) {
    std::cerr << "orifex_makedb: " << where << ": " << (err ? err : "unknown error") << "\n";
    sqlite3_free(err);
    return false;
  }
  return true;
}

int build(const fs::path& out, int count, char** files) {
  fs::path tmp = out;
  tmp += ".tmp";
  std::error_code ec;
  fs::remove(tmp, ec);
  fs::create_directories(out.parent_path(), ec);
  sqlite3* db = nullptr;
  if (sqlite3_open(tmp.c_str(), &db) != SQLITE_OK) {
    std::cerr << "orifex_makedb: cannot create " << tmp << "\n";
    return 1;
  }
  bool ok = exec(db, "PRAGMA journal_mode=OFF; PRAGMA user_version=1; BEGIN;", "start");
  for (int i = 0; ok && i < count; ++i) {
    std::ifstream in(files[i], std::ios::binary);
    if (!in) {
      std::cerr << "orifex_makedb: cannot read " << files[i] << "\n";
      ok = false;
      break;
    }
    std::stringstream text;
    text << in.rdbuf();
    ok = exec(db, text.str(), files[i]);
  }
  ok = ok && exec(db, "COMMIT;", "commit");
  sqlite3_close(db);
  if (!ok) {
    fs::remove(tmp, ec);
    return 1;
  }
  fs::rename(tmp, out, ec);
  if (ec) {
    std::cerr << "orifex_makedb: cannot rename to " << out << ": " << ec.message() << "\n";
    return 1;
  }
  return 0;
}

int install(const fs::path& src, const fs::path& dst) {
  if (fs::exists(dst)) return 0;
  fs::path tmp = dst;
  tmp += ".tmp";
  std::error_code ec;
  fs::copy_file(src, tmp, fs::copy_options::overwrite_existing, ec);
  if (!ec) fs::rename(tmp, dst, ec);
  if (ec) {
    std::cerr << "orifex_makedb: cannot install " << dst << ": " << ec.message() << "\n";
    fs::remove(tmp, ec);
    return 1;
  }
  std::cout << "orifex_makedb: created " << dst << "\n";
  return 0;
}

int empty(const fs::path& dst) {
  if (fs::exists(dst)) return 0;
  return build(dst, 0, nullptr);
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "build" && argc >= 3) return build(argv[2], argc - 3, argv + 3);
  if (mode == "install" && argc == 4) return install(argv[2], argv[3]);
  if (mode == "empty" && argc == 3) return empty(argv[2]);
  std::cerr << "usage: orifex_makedb build OUT SQL... | install SRC DST | empty DST\n";
  return 2;
}
