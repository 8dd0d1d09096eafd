// SQLite's memory: its blocks of 16 MiB and more (the program of a whole-file check of
// thousands of tables) are mapped apart and grown by moving their pages. What a block holds
// survives every growth, in place or moved, and every shrink back among the small blocks; a
// block too many for the list of large ones comes from the small blocks' allocator and works
// the same; the last large block freed serves the next large request it can hold; and a
// statement whose program outgrows 16 MiB runs and answers right. What goes back to the system
// is read from the process's own mappings: every large block freed but the one kept, a large
// block shrunk among the small ones, and one past the ceiling of what is kept. A fresh block
// of 1 KiB (SQLite's hash of a schema's tables) is given room for 16,384 buckets, and a small
// block that happens to sit where a large one would is still a small block.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/mman.h>
#include <unistd.h>
#if defined(ORIFEX_MIMALLOC)
#include <mimalloc.h>
#endif

#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <cstdint>
#include <cstring>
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

constexpr std::uintptr_t kFrontiere = std::uintptr_t{2} << 20;

// The mapping of a large block: from the 2 MiB boundary before it to the end of what it holds.
struct Projection {
  const char* debut;
  std::size_t longueur;
};

Projection projection(const void* p) {
  const auto a = reinterpret_cast<std::uintptr_t>(p);
  const char* debut = static_cast<const char*>(p) - (a & (kFrontiere - 1));
  return {debut, static_cast<std::size_t>(static_cast<const char*>(p) - debut) +
                     static_cast<std::size_t>(sqlite3_msize(const_cast<void*>(p)))};
}

// Whatever a test before left kept is taken by the block this holds, so that nothing is kept
// while it is alive.
struct RienDeGarde {
  void* p = sqlite3_malloc64(db::kGrandBlocSqlite);
  ~RienDeGarde() { sqlite3_free(p); }
};

// The tests that read the process's mappings, nothing kept as they start.
class Projections : public MemoireSqlite {
 protected:
  void SetUp() override {
    ASSERT_NE(tenu_.p, nullptr);
    pages_.reserve(db::kGrandBlocGardeMaximal / 4096 + 1024);
  }
  // Whether every page of `m` is mapped in this process: mincore refuses a range holding
  // addresses no mapping covers. It asks no memory (its answers have their room already), so
  // that nothing is mapped between a free and this look.
  bool projetee(const Projection& m) {
    const std::size_t page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    pages_.resize((m.longueur + page - 1) / page);
    return ::mincore(const_cast<char*>(m.debut), m.longueur, pages_.data()) == 0;
  }

 private:
  const RienDeGarde tenu_;
  std::vector<unsigned char> pages_;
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

// The process's mappings after each free: the block kept (the largest freed, up to the
// ceiling) stays mapped, every other large block is given back to the system, and a block
// past the ceiling is never kept.
TEST_F(Projections, LargeBlocksFreedGoBackToTheSystemButTheOneKept) {
  void* a = sqlite3_malloc64(40 * kMio);
  void* b = sqlite3_malloc64(20 * kMio);
  void* c = sqlite3_malloc64(db::kGrandBlocGardeMaximal);
  ASSERT_TRUE(a && b && c);
  const Projection pa = projection(a), pb = projection(b), pc = projection(c);
  ASSERT_TRUE(projetee(pa) && projetee(pb) && projetee(pc));
  ASSERT_GT(pc.longueur, db::kGrandBlocGardeMaximal);

  sqlite3_free(a);
  EXPECT_TRUE(projetee(pa)) << "the block freed first is kept";
  sqlite3_free(b);
  EXPECT_FALSE(projetee(pb)) << "a smaller block than the one kept stays mapped";
  sqlite3_free(c);
  EXPECT_FALSE(projetee(pc)) << "a block past the ceiling stays mapped";
  EXPECT_TRUE(projetee(pa));

  // A larger block freed is kept in place of the one kept, which goes back.
  void* d = sqlite3_malloc64(60 * kMio);
  ASSERT_NE(d, nullptr);
  const Projection pd = projection(d);
  sqlite3_free(d);
  EXPECT_TRUE(projetee(pd));
  EXPECT_FALSE(projetee(pa)) << "the block kept before stays mapped beside the new one";
  void* e = sqlite3_malloc64(50 * kMio);
  EXPECT_EQ(e, d);
  sqlite3_free(e);
}

// A large block shrunk back among the small ones leaves the list of large blocks: past the
// ceiling its pages go back to the system at once, under it it is the block kept, which serves
// the next large request.
TEST_F(Projections, ALargeBlockShrunkAmongTheSmallOnesIsGivenBack) {
  void* a = sqlite3_malloc64(db::kGrandBlocGardeMaximal);
  ASSERT_NE(a, nullptr);
  remplir(a, 0, 4096, 11);
  const Projection pa = projection(a);
  void* q = sqlite3_realloc64(a, 4096);
  ASSERT_NE(q, nullptr);
  EXPECT_FALSE(projetee(pa)) << "the large block shrunk stays mapped";
  EXPECT_EQ(premier_ecart(q, 4096, 11), -1);
  sqlite3_free(q);

  void* b = sqlite3_malloc64(40 * kMio);
  ASSERT_NE(b, nullptr);
  q = sqlite3_realloc64(b, 4096);
  ASSERT_NE(q, nullptr);
  void* c = sqlite3_malloc64(20 * kMio);
  EXPECT_EQ(c, b) << "the large block shrunk was not given back to be kept";
  sqlite3_free(c);
  sqlite3_free(q);
}

// SQLite sizes its hash of a schema's tables by the block it gets for it (asked as 1 KiB, 64
// buckets): a fresh block of 1 KiB holds 16,384 buckets of a count and a pointer each. Other
// small blocks get what they ask, rounded.
TEST_F(MemoireSqlite, AFreshBlockOfOneKiBHoldsSixteenThousandBuckets) {
  struct Seau {
    unsigned int compte;
    void* chaine;
  };
  void* hachage = sqlite3_malloc64(1024);
  ASSERT_NE(hachage, nullptr);
  EXPECT_GE(sqlite3_msize(hachage), 16384 * sizeof(Seau));
  for (const std::uint64_t n : {std::uint64_t{1000}, std::uint64_t{1025}, std::uint64_t{2048}}) {
    void* p = sqlite3_malloc64(n);
    ASSERT_NE(p, nullptr);
    EXPECT_LT(sqlite3_msize(p), 4 * n) << n;
    sqlite3_free(p);
  }
  sqlite3_free(hachage);
}

// A block of the small blocks' allocator whose address sits 64 bytes past a 2 MiB boundary, as
// a large block's does, and what it holds; null when none was found. mimalloc places one there
// when asked; the C library's allocator (the sanitizer builds') is searched, among runs of
// small blocks, which are freed.
struct PetitBloc {
  void* p = nullptr;
  std::uint64_t taille = 0;
};

PetitBloc petit_bloc_au_decalage() {
#if defined(ORIFEX_MIMALLOC)
  return {mi_malloc_aligned_at(200, kFrontiere, kFrontiere - 64), 200};
#else
  std::vector<void*> autres;
  PetitBloc trouve;
  for (const int taille : {24, 192, 64, 240, 100, 48}) {
    for (int i = 0; i < 200000 && !trouve.p; ++i) {
      void* p = sqlite3_malloc(taille);
      if (!p) break;
      if ((reinterpret_cast<std::uintptr_t>(p) & (kFrontiere - 1)) == 64) {
        trouve = {p, static_cast<std::uint64_t>(taille)};
      } else {
        autres.push_back(p);
      }
    }
  }
  for (void* p : autres) sqlite3_free(p);
  return trouve;
#endif
}

// A small block where a large one would sit is grown, shrunk and freed as the small block it
// is: into a large block, whole, and back among the small ones.
TEST_F(MemoireSqlite, ASmallBlockWhereALargeOneWouldSitStaysASmallBlock) {
  PetitBloc b = petit_bloc_au_decalage();
  ASSERT_NE(b.p, nullptr) << "no small block 64 bytes past a 2 MiB boundary";
  EXPECT_LT(sqlite3_msize(b.p), db::kGrandBlocSqlite);
  remplir(b.p, 0, b.taille, 23);
  const std::uint64_t moitie = b.taille / 2;
  void* q = sqlite3_realloc64(b.p, moitie);
  ASSERT_NE(q, nullptr);
  EXPECT_EQ(premier_ecart(q, moitie, 23), -1);
  q = sqlite3_realloc64(q, 20 * kMio);
  ASSERT_NE(q, nullptr);
  EXPECT_EQ(premier_ecart(q, moitie, 23), -1);
  EXPECT_GE(sqlite3_msize(q), 20 * kMio);
  sqlite3_free(q);

  b = petit_bloc_au_decalage();
  ASSERT_NE(b.p, nullptr);
  remplir(b.p, 0, b.taille, 29);
  q = sqlite3_realloc64(b.p, 24 * kMio);
  ASSERT_NE(q, nullptr) << "the small block was taken for a large one";
  EXPECT_EQ(premier_ecart(q, b.taille, 29), -1);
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
