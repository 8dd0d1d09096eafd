// Build-time tool: makes the suite's SQLite databases from their SQL text sources.
//
//   orifex_makedb build OUT SQL...     build OUT afresh from the SQL files, in the order given
//   orifex_makedb install SRC DST      copy SRC to DST when DST does not exist; otherwise add to
//                                      DST the tables of SRC it lacks, leaving its own alone;
//                                      a DST that SQLite's check finds damaged is refused,
//                                      unchanged. SRC is checked first, whatever DST: SQLite's
//                                      quick check, and every table the declaration of the
//                                      stored columns covers (common/plages_colonnes.h) against
//                                      it; a SRC that fails either installs nothing.
//   orifex_makedb empty DST            create an empty database DST only when it does not exist
//
// A database that already exists in the program folder is the user's data: "install" and
// "empty" never change a table it holds. A newer version that brings new reference tables
// adds them beside the user's ones. Every file is written beside its target and renamed at the end, so
// an interrupted build never leaves half a database. A database another program holds locked is
// waited for (a minute at most), never taken for a damaged one.
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <QList>
#include <QString>
#include <QStringList>

#include "common/plages_colonnes.h"

namespace fs = std::filesystem;

namespace {

// How long a database another program holds locked is waited for.
constexpr int kAttenteVerrouMs = 60000;

// A file the tool opens: a lock held by another program is waited for.
int open_db(const fs::path& file, sqlite3** db, int flags) {
  const int rc = sqlite3_open_v2(file.c_str(), db, flags, nullptr);
  if (*db) sqlite3_busy_timeout(*db, kAttenteVerrouMs);
  return rc;
}

bool locked(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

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

// Whether SQLite's quick check finds the database `schema` of `db` (the file `file`) whole; a
// damaged one, or one that cannot be read, is said on the error output.
bool sound(sqlite3* db, const char* schema, const fs::path& file) {
  sqlite3_stmt* q = nullptr;
  const std::string sql = std::string("PRAGMA ") + schema + ".quick_check";
  std::string report;
  int rc = sqlite3_prepare_v2(db, sql.c_str(), -1, &q, nullptr);
  while (rc == SQLITE_OK && (rc = sqlite3_step(q)) == SQLITE_ROW) {
    if (!report.empty()) report += "\n";
    report += reinterpret_cast<const char*>(sqlite3_column_text(q, 0));
    rc = SQLITE_OK;
  }
  if (rc != SQLITE_DONE) report = sqlite3_errmsg(db);
  sqlite3_finalize(q);
  if (rc == SQLITE_DONE && report == "ok") return true;
  if (locked(rc)) {
    // Still locked after the wait: held by another program, not damaged.
    std::cerr << "orifex_makedb: " << file << " is locked by another program, nothing installed: "
              << report << "\n";
    return false;
  }
  std::cerr << "orifex_makedb: " << file << " is damaged, nothing installed:\n" << report << "\n";
  return false;
}

// The declared file whose declaration a database follows: the target's name when it is one of
// them, else the source's; empty when neither is (no declaration applies).
QString declared_base(const fs::path& src, const fs::path& dst) {
  for (const fs::path& p : {dst, src}) {
    const QString name = QString::fromStdString(p.filename().string());
    for (const orifex::ColonneDeclaree& c : orifex::colonnes_declarees()) {
      if (name.compare(QString::fromUtf8(c.base), Qt::CaseInsensitive) == 0) {
        return QString::fromUtf8(c.base);
      }
    }
  }
  return {};
}

// The declared file whose tables `tables` are, when neither file name tells it (a source or
// a target installed under another name): the one whose declaration covers most of them;
// empty when none covers any.
QString base_of_tables(const std::vector<std::string>& tables) {
  QStringList bases;
  for (const orifex::ColonneDeclaree& c : orifex::colonnes_declarees()) {
    if (!bases.contains(QString::fromUtf8(c.base))) bases << QString::fromUtf8(c.base);
  }
  QString best;
  int most = 0;
  for (const QString& base : bases) {
    int covered = 0;
    for (const std::string& t : tables) {
      const QString table = QString::fromStdString(t);
      if (!orifex::colonnes_de_table(base, table).empty() ||
          !orifex::exigences_de_table(base, table).empty()) {
        ++covered;
      }
    }
    if (covered > most) {
      most = covered;
      best = base;
    }
  }
  return best;
}

// Whether every table of database `schema` of `db` (the file `file`) that the declaration of
// `base` covers meets it: each declared cell, order and need of a table as a whole, read as the
// programs read them, and every table a reader needs is there. A table that does not is said
// on the error output, naming its cell. `base` empty: the file the tables themselves tell
// (base_of_tables). A database that holds no table at all is no source.
bool declared(sqlite3* db, const char* schema, const fs::path& file, QString base) {
  std::vector<std::string> tables;
  {
    sqlite3_stmt* q = nullptr;
    const std::string sql = std::string("SELECT name FROM ") + schema +
                            ".sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' "
                            "ORDER BY rowid";
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &q, nullptr) != SQLITE_OK) {
      std::cerr << "orifex_makedb: " << file << ": " << sqlite3_errmsg(db) << "\n";
      return false;
    }
    while (sqlite3_step(q) == SQLITE_ROW) {
      tables.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(q, 0)));
    }
    sqlite3_finalize(q);
  }
  if (tables.empty()) {
    std::cerr << "orifex_makedb: " << file << " holds no table, nothing installed\n";
    return false;
  }
  if (base.isEmpty()) base = base_of_tables(tables);
  if (base.isEmpty()) return true;
  const QString name = QString::fromStdString(file.filename().string());
  // Every table a reader needs, the families' included (one table of each at least).
  for (const orifex::ExigenceTable& e : orifex::exigences_declarees()) {
    if (e.exigence != orifex::Exigence::lignes ||
        base.compare(QString::fromUtf8(e.base), Qt::CaseInsensitive) != 0) {
      continue;
    }
    bool present = false;
    for (const std::string& t : tables) {
      const auto de_t = orifex::exigences_de_table(base, QString::fromStdString(t));
      present |= std::find(de_t.begin(), de_t.end(), &e) != de_t.end();
    }
    if (!present) {
      std::cerr << "orifex_makedb: " << file << " does not meet its declaration, nothing "
                << "installed:\n"
                << orifex::message_table_manquante(name, QString::fromUtf8(e.table)).toStdString()
                << "\n";
      return false;
    }
  }
  for (const std::string& t : tables) {
    const QString table = QString::fromStdString(t);
    if (orifex::colonnes_de_table(base, table).empty() &&
        orifex::exigences_de_table(base, table).empty()) {
      continue;
    }
    std::string quoted = "\"";
    for (char c : t) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    quoted += "\"";
    sqlite3_stmt* q = nullptr;
    const std::string sql = std::string("SELECT * FROM ") + schema + "." + quoted + " ORDER BY rowid";
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &q, nullptr) != SQLITE_OK) {
      std::cerr << "orifex_makedb: " << file << ", table " << t << ": " << sqlite3_errmsg(db) << "\n";
      return false;
    }
    QStringList columns;
    for (int i = 0; i < sqlite3_column_count(q); ++i) {
      columns << QString::fromUtf8(sqlite3_column_name(q, i));
    }
    QList<QStringList> rows;
    int rc;
    while ((rc = sqlite3_step(q)) == SQLITE_ROW) {
      QStringList row;
      for (int i = 0; i < columns.size(); ++i) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(q, i));
        row << (text ? QString::fromUtf8(text) : QString());
      }
      rows << row;
    }
    sqlite3_finalize(q);
    if (rc != SQLITE_DONE) {
      std::cerr << "orifex_makedb: " << file << ", table " << t << ": " << sqlite3_errmsg(db) << "\n";
      return false;
    }
    const QString refusal =
        orifex::verifier_table(base, table, int(rows.size()), columns,
                               orifex::cellules_lues(columns, rows),
                               QString::fromStdString(file.filename().string()));
    if (!refusal.isEmpty()) {
      std::cerr << "orifex_makedb: " << file << " does not meet its declaration, nothing "
                << "installed:\n" << refusal.toStdString() << "\n";
      return false;
    }
  }
  return true;
}

// Whether the source of an installation can be installed: a database SQLite's check finds
// whole, whose declared tables meet their declaration.
bool source_sound(const fs::path& src, const QString& base) {
  if (!fs::is_regular_file(src) || fs::file_size(src) == 0) {
    std::cerr << "orifex_makedb: " << src << " is no database, nothing installed\n";
    return false;
  }
  sqlite3* db = nullptr;
  if (open_db(src, &db, SQLITE_OPEN_READONLY) != SQLITE_OK) {
    std::cerr << "orifex_makedb: cannot open " << src << ", nothing installed\n";
    sqlite3_close(db);
    return false;
  }
  const bool ok = sound(db, "main", src) && declared(db, "main", src, base);
  sqlite3_close(db);
  return ok;
}

// Adds to `dst` every table of `src` that `dst` lacks, with its rows, in one transaction.
int add_missing_tables(const fs::path& src, const fs::path& dst) {
  sqlite3* db = nullptr;
  if (open_db(dst, &db, SQLITE_OPEN_READWRITE) != SQLITE_OK) {
    std::cerr << "orifex_makedb: cannot open " << dst << "\n";
    sqlite3_close(db);
    return 1;
  }
  // A damaged file is left as it is, and said: tables added beside damaged ones would make a
  // program folder that looks installed and serves wrong rows (some damage reads without an
  // error, only the check sees it).
  if (!sound(db, "main", dst)) {
    sqlite3_close(db);
    return 1;
  }
  sqlite3_stmt* attach = nullptr;
  bool ok = sqlite3_prepare_v2(db, "ATTACH DATABASE ?1 AS src", -1, &attach, nullptr) == SQLITE_OK &&
            sqlite3_bind_text(attach, 1, src.c_str(), -1, SQLITE_TRANSIENT) == SQLITE_OK &&
            sqlite3_step(attach) == SQLITE_DONE;
  sqlite3_finalize(attach);
  ok = ok && sound(db, "src", src) && declared(db, "src", src, declared_base(src, dst));
  std::vector<std::pair<std::string, std::string>> missing;  // name, CREATE statement
  if (ok) {
    sqlite3_stmt* q = nullptr;
    ok = sqlite3_prepare_v2(db,
                            "SELECT name, sql FROM src.sqlite_master WHERE type = 'table' AND "
                            "name NOT LIKE 'sqlite_%' AND lower(name) NOT IN "
                            "(SELECT lower(name) FROM main.sqlite_master WHERE type = 'table') "
                            "ORDER BY rowid",
                            -1, &q, nullptr) == SQLITE_OK;
    while (ok && sqlite3_step(q) == SQLITE_ROW) {
      missing.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(q, 0)),
                           reinterpret_cast<const char*>(sqlite3_column_text(q, 1)));
    }
    sqlite3_finalize(q);
  }
  if (ok && !missing.empty()) {
    ok = exec(db, "BEGIN;", "begin");
    for (const auto& [name, create] : missing) {
      std::string quoted = "\"";
      for (char c : name) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
      quoted += "\"";
      ok = ok && exec(db, create, name) &&
           exec(db, "INSERT INTO main." + quoted + " SELECT * FROM src." + quoted + " ORDER BY rowid;",
                name);
    }
    ok = ok && exec(db, "COMMIT;", "commit");
    if (!ok) exec(db, "ROLLBACK;", "rollback");
    if (ok) std::cout << "orifex_makedb: added " << missing.size() << " table(s) to " << dst << "\n";
  }
  sqlite3_close(db);
  return ok ? 0 : 1;
}

int install(const fs::path& src, const fs::path& dst) {
  // The source is checked whole first, whatever the target, before anything is written: a
  // damaged file, one that is no database or holds no table, or one whose tables break their
  // declaration, would be copied and said "created", or add its tables to the target.
  if (!source_sound(src, declared_base(src, dst))) return 1;
  if (fs::exists(dst)) return add_missing_tables(src, dst);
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

// The copy of a program folder to the office's server (quotation/copie_serveur.h).
int copier_serveur(int argc, char** argv);

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "serveur") return copier_serveur(argc, argv);
  if (mode == "build" && argc >= 3) return build(argv[2], argc - 3, argv + 3);
  if (mode == "install" && argc == 4) return install(argv[2], argv[3]);
  if (mode == "empty" && argc == 3) return empty(argv[2]);
  std::cerr << "usage: orifex_makedb build OUT SQL... | install SRC DST | empty DST | serveur "
               "FOLDER [--ajouter [--remplacer-societe]] | serveur FOLDER --relire\n";
  return 2;
}
