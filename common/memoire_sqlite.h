#pragma once

#include <cstddef>

namespace orifex::db {

// SQLite's memory, set once before its first connection (see memoire_sqlite.cpp). True when
// SQLite took it: it refuses once started (another library used it first).
bool regler_memoire_sqlite();

// SQLite's blocks of this size or more are mapped apart and grown by moving their pages.
inline constexpr std::size_t kGrandBlocSqlite = std::size_t{16} << 20;

// The largest mapping of such a block kept once freed, for the next check (the program of a
// file of 10,000 quotations); a larger one goes back to the system at once.
inline constexpr std::size_t kGrandBlocGardeMaximal = std::size_t{256} << 20;

}  // namespace orifex::db
