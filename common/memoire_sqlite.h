#pragma once

#include <cstddef>

namespace orifex::db {

// SQLite's memory, set once before its first connection (see memoire_sqlite.cpp). True when
// SQLite took it: it refuses once started (another library used it first).
bool regler_memoire_sqlite();

// SQLite's blocks of this size or more are mapped apart and grown by moving their pages.
inline constexpr std::size_t kGrandBlocSqlite = std::size_t{16} << 20;

}  // namespace orifex::db
