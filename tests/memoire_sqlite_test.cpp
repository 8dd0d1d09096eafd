// SQLite's memory: its blocks of 16 MiB and more (the program of a whole-file check of
// thousands of tables) are mapped apart and grown by moving their pages. What a block holds
// survives every growth, in place or moved, and every shrink back among the small blocks; a
// block too many for the list of large ones comes from the small blocks' allocator and works
// the same; the last large block freed serves the next large request it can hold; and a
// statement whose program outgrows 16 MiB runs and answers right.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <cstdint>
#include <vector>

#include "common/base.h"
#include "common/memoire_sqlite.h"

namespace orifex {
namespace {

constexpr std::uint64_t kMio = std::uint64_t{1} << 20;

unsigned char motif(std::uint64_t i, unsigned graine) {
  return static_cast<unsigned char>((i * 131 + graine) % 251);
}

void remplir(void* p, std::uint64_t debut, std::uint64_t fin, unsigned graine) {
  auto* o = static_cast<unsigned char*>(p);
  for (std::uint64_t i = debut; i < fin; ++i) o[i] = motif(i, graine);
}

// The first bad byte, or -1.
std::int64_t premier_ecart(const void* p, std::uint64_t n, unsigned graine) {
  const auto* o = static_cast<const unsigned char*>(p);
  for (std::uint64_t i = 0; i < n; ++i) {
    if (o[i] != motif(i, graine)) return static_cast<std::int64_t>(i);
  }
  return -1;
}

class MemoireSqlite : public ::testing::Test {
 protected:
  // Before SQLite starts in this program: nothing here has used it yet.
  static void SetUpTestSuite() { ASSERT_TRUE(db::regler_memoire_sqlite()); }
};

TEST_F(MemoireSqlite, LargeBlocksKeepWhatTheyHoldThroughEveryGrowthAndShrink) {
  // Two blocks grown in turn: the addresses after one are soon taken by the other, so that
  // some growths are made in place and others move the pages.
  struct Bloc {
    void* p;
    std::uint64_t n;
    unsigned graine;
  };
  std::vector<Bloc> blocs{{nullptr, 20 * kMio, 7}, {nullptr, 20 * kMio, 91}};
  for (Bloc& b : blocs) {
    b.p = sqlite3_malloc64(b.n);
    ASSERT_NE(b.p, nullptr);
    ASSERT_GE(sqlite3_msize(b.p), b.n);
    remplir(b.p, 0, b.n, b.graine);
  }
  for (const std::uint64_t n : {40 * kMio, 70 * kMio, 130 * kMio}) {
    for (Bloc& b : blocs) {
      void* q = sqlite3_realloc64(b.p, n);
      ASSERT_NE(q, nullptr) << n;
      b.p = q;
      EXPECT_GE(sqlite3_msize(b.p), n);
      EXPECT_EQ(premier_ecart(b.p, b.n, b.graine), -1) << "grown to " << n;
      remplir(b.p, b.n, n, b.graine);
      b.n = n;
    }
  }
  for (const Bloc& b : blocs) EXPECT_EQ(premier_ecart(b.p, b.n, b.graine), -1);

  // Back among the small blocks, then up again from one of them.
  Bloc& a = blocs[0];
  a.p = sqlite3_realloc64(a.p, 4096);
  ASSERT_NE(a.p, nullptr);
  EXPECT_LT(sqlite3_msize(a.p), db::kGrandBlocSqlite);
  EXPECT_EQ(premier_ecart(a.p, 4096, a.graine), -1);
  a.p = sqlite3_realloc64(a.p, 24 * kMio);
  ASSERT_NE(a.p, nullptr);
  EXPECT_EQ(premier_ecart(a.p, 4096, a.graine), -1);
  remplir(a.p, 0, 24 * kMio, a.graine);
  EXPECT_EQ(premier_ecart(a.p, 24 * kMio, a.graine), -1);
  // A large block shrunk but still large stays where it is, whole.
  void* q = sqlite3_realloc64(a.p, 17 * kMio);
  ASSERT_EQ(q, a.p);
  EXPECT_EQ(premier_ecart(q, 17 * kMio, a.graine), -1);
  for (const Bloc& b : blocs) sqlite3_free(b.p);
}

TEST_F(MemoireSqlite, BlocksBeyondTheListComeFromTheSmallBlocksAllocatorAndWorkTheSame) {
  // More large blocks at once than the list holds: the last ones are the small allocator's,
  // and each is written, read, grown and freed as the others.
  std::vector<void*> blocs;
  for (unsigned k = 0; k < 36; ++k) {
    void* p = sqlite3_malloc64(db::kGrandBlocSqlite);
    ASSERT_NE(p, nullptr) << k;
    ASSERT_GE(sqlite3_msize(p), db::kGrandBlocSqlite);
    auto* o = static_cast<unsigned char*>(p);
    o[0] = static_cast<unsigned char>(k);
    o[db::kGrandBlocSqlite - 1] = static_cast<unsigned char>(k + 1);
    blocs.push_back(p);
  }
  for (unsigned k = 0; k < blocs.size(); ++k) {
    void* q = sqlite3_realloc64(blocs[k], db::kGrandBlocSqlite + kMio);
    ASSERT_NE(q, nullptr) << k;
    blocs[k] = q;
    const auto* o = static_cast<const unsigned char*>(q);
    EXPECT_EQ(o[0], static_cast<unsigned char>(k)) << k;
    EXPECT_EQ(o[db::kGrandBlocSqlite - 1], static_cast<unsigned char>(k + 1)) << k;
    EXPECT_GE(sqlite3_msize(q), db::kGrandBlocSqlite + kMio);
  }
  for (void* p : blocs) sqlite3_free(p);
}

TEST_F(MemoireSqlite, AFreedLargeBlockServesTheNextLargeRequestThatFits) {
  // The next check's program takes the pages of the last one's, whatever they then hold.
  void* p = sqlite3_malloc64(40 * kMio);
  ASSERT_NE(p, nullptr);
  remplir(p, 0, 40 * kMio, 3);
  sqlite3_free(p);
  void* q = sqlite3_malloc64(20 * kMio);
  ASSERT_EQ(q, p);
  EXPECT_GE(sqlite3_msize(q), 40 * kMio);
  remplir(q, 0, 40 * kMio, 5);
  EXPECT_EQ(premier_ecart(q, 40 * kMio, 5), -1);
  // Grown past what it held: moved or grown in place, whole.
  q = sqlite3_realloc64(q, 90 * kMio);
  ASSERT_NE(q, nullptr);
  EXPECT_EQ(premier_ecart(q, 40 * kMio, 5), -1);
  sqlite3_free(q);
}

TEST_F(MemoireSqlite, AStatementWhoseProgramOutgrowsTheThresholdAnswersRight) {
  // 400,000 rows of VALUES: SQLite codes two instructions a row, a program of some 20 MB that
  // grows by doubling past 16 MiB.
  QTemporaryDir dossier;
  ASSERT_TRUE(dossier.isValid());
  db::Connexion base = db::Connexion::ouvrir_ou_creer(dossier.filePath(QStringLiteral("m.db")));
  ASSERT_TRUE(base.ok()) << base.erreur().toStdString();
  constexpr qint64 n = 400000;
  QStringList lignes;
  lignes.reserve(n);
  for (qint64 i = 0; i < n; ++i) lignes << QStringLiteral("(%1)").arg(i);
  QSqlQuery q;
  ASSERT_TRUE(base.executer(
      QStringLiteral("SELECT sum(column1), count(*) FROM (VALUES %1)").arg(lignes.join(u',')), {},
      &q))
      << base.erreur().toStdString();
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.value(0).toLongLong(), n * (n - 1) / 2);
  EXPECT_EQ(q.value(1).toLongLong(), n);
}

}  // namespace
}  // namespace orifex
