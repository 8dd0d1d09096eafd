#include "common/memoire_sqlite.h"

#if defined(ORIFEX_MIMALLOC)
#include <mimalloc.h>
#else
#include <malloc.h>
#endif
#include <sqlite3.h>
#include <sys/mman.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace orifex::db {

namespace {

// SQLite's memory. A quotation file holds a table per quotation, and its schema, which SQLite
// reads again whole whenever another workstation makes a quotation, is some hundred thousand
// small blocks (a thousand tables of 108 columns) made and freed at once. Debian builds SQLite
// without its pool of small blocks and counts every block under a lock: the count goes (nothing
// here reads it). The programs take their memory from mimalloc (linked in, it replaces the C
// library's allocator), in pages of 2 MiB where the system gives them, and SQLite is given it
// explicitly: the schema is read in two thirds of the time. The sanitizer builds keep the C
// library's allocator, which the address sanitizer watches.
//
// The check of a whole file builds one program of some 670 instructions per table: 80 MB at
// 5,000 quotations, grown by doubling. An allocator grows such a block by taking a new one and
// copying the old into it, so that some 240 MB of fresh memory is faulted in, page by page, and
// given back, at every check (a third of the check's time at 5,000 quotations, and as much
// again the first time in a program). Blocks of 16 MiB and more are mapped apart instead, on
// 2 MiB boundaries and in 2 MiB pages where the system gives them, and grown by moving their
// pages: only the block's final size is ever faulted in, and nothing is copied.

constexpr std::size_t kPageSysteme = std::size_t{2} << 20;
// A large block starts this far into its mapping: a pointer that does not sit so far past a
// 2 MiB boundary is a small block, given back to the small blocks' allocator without a look at
// the list of large ones.
constexpr std::size_t kDecalage = 64;

// SQLite keeps the tables of a schema in a hash whose buckets fill the block it was given (its
// own sizing reads the block's size back): it asks for 1 KiB at most, 64 buckets, so that at
// 5,000 quotations every lookup of a table by its name walks a chain of some 80 names, in
// memory scattered over the schema's tens of megabytes (each statement that names a table, each
// table of a schema read again). A block of exactly 1 KiB, which SQLite asks for little else
// (a few dozen a day) and frees soon, is given 256 KiB: 16,384 buckets, a name or two per chain
// up to 32,768 tables. Past that SQLite would size its hash again at each table it reads, as
// costly as its own chains would be then.
constexpr std::size_t kDemandeHachage = 1024;
constexpr std::size_t kBlocHachage = std::size_t{256} << 10;

std::size_t arrondi(std::size_t n) { return (n + kPageSysteme - 1) / kPageSysteme * kPageSysteme; }

void* petit_allouer(std::size_t n) {
#if defined(ORIFEX_MIMALLOC)
  return mi_malloc(n);
#else
  return std::malloc(n);
#endif
}

void petit_liberer(void* p) {
#if defined(ORIFEX_MIMALLOC)
  mi_free(p);
#else
  std::free(p);
#endif
}

void* petit_realloc(void* p, std::size_t n) {
#if defined(ORIFEX_MIMALLOC)
  return mi_realloc(p, n);
#else
  return std::realloc(p, n);
#endif
}

std::size_t petite_taille(void* p) {
#if defined(ORIFEX_MIMALLOC)
  return mi_usable_size(p);
#else
  return malloc_usable_size(p);
#endif
}

std::size_t petit_arrondi(std::size_t n) {
#if defined(ORIFEX_MIMALLOC)
  return mi_good_size(n);
#else
  return (n + 7) & ~std::size_t{7};
#endif
}

// `longueur` bytes mapped on a 2 MiB boundary: a page more is mapped, and the slack on either
// side given back.
char* projeter(std::size_t longueur, int protection) {
  const std::size_t large = longueur + kPageSysteme;
  void* m = ::mmap(nullptr, large, protection, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (m == MAP_FAILED) return nullptr;
  char* const debut = static_cast<char*>(m);
  char* const aligne = debut + (arrondi(reinterpret_cast<std::uintptr_t>(debut)) -
                                reinterpret_cast<std::uintptr_t>(debut));
  if (aligne > debut) ::munmap(debut, static_cast<std::size_t>(aligne - debut));
  char* const fin = aligne + longueur;
  char* const fin_large = debut + large;
  if (fin_large > fin) ::munmap(fin, static_cast<std::size_t>(fin_large - fin));
  return aligne;
}

class GrandsBlocs {
 public:
  static bool candidat(const void* p) {
    return (reinterpret_cast<std::uintptr_t>(p) & (kPageSysteme - 1)) == kDecalage;
  }

  // Null when the system gives no memory, or when as many blocks are already out as the list
  // holds: the caller then asks the small blocks' allocator.
  void* allouer(std::size_t n) {
    const std::size_t longueur = arrondi(n + kDecalage);
    const std::lock_guard<std::mutex> garde(verrou_);
    Bloc* const libre = std::find_if(blocs_.begin(), blocs_.end(),
                                     [](const Bloc& b) { return b.debut == nullptr; });
    if (libre == blocs_.end()) return nullptr;
    // The block kept from the last check, when it is large enough: its pages are there still,
    // unless the system took them back (they then come back zeroed).
    if (gardee_.debut && gardee_.longueur >= longueur) {
      *libre = gardee_;
      gardee_ = Bloc{};
      return libre->debut + kDecalage;
    }
    char* const debut = projeter(longueur, PROT_READ | PROT_WRITE);
    if (!debut) return nullptr;
    ::madvise(debut, longueur, MADV_HUGEPAGE);
    *libre = Bloc{debut, longueur};
    return debut + kDecalage;
  }

  // What a block of this list holds; 0 for any other pointer.
  std::size_t taille(const void* p) {
    const std::lock_guard<std::mutex> garde(verrou_);
    const Bloc* b = trouver(p);
    return b ? b->longueur - kDecalage : 0;
  }

  bool liberer(void* p) {
    const std::lock_guard<std::mutex> garde(verrou_);
    Bloc* b = trouver(p);
    if (!b) return false;
    // The larger of this block and the one kept is kept, its pages left to the system to take
    // back when it needs them, the other given back.
    Bloc rendu = *b;
    if (rendu.longueur <= kGrandBlocGardeMaximal && rendu.longueur > gardee_.longueur &&
        ::madvise(rendu.debut, rendu.longueur, MADV_FREE) == 0) {
      std::swap(rendu, gardee_);
    }
    if (rendu.debut) ::munmap(rendu.debut, rendu.longueur);
    *b = Bloc{};
    return true;
  }

  // A block of this list grown to hold `n` bytes: in place where the addresses after it are
  // free, else its pages moved to a new place. Null when the system refuses, the block left as
  // it was (as realloc leaves it).
  void* agrandir(void* p, std::size_t n) {
    const std::lock_guard<std::mutex> garde(verrou_);
    Bloc* b = trouver(p);
    if (!b) return nullptr;
    const std::size_t longueur = arrondi(n + kDecalage);
    if (longueur <= b->longueur) return p;
    if (::mremap(b->debut, b->longueur, longueur, 0) != MAP_FAILED) {
      b->longueur = longueur;
      return p;
    }
    // The new place is taken on a 2 MiB boundary first (mapped without access), and the pages
    // are moved over it.
    char* const cible = projeter(longueur, PROT_NONE);
    if (!cible) return nullptr;
    if (::mremap(b->debut, b->longueur, longueur, MREMAP_MAYMOVE | MREMAP_FIXED, cible) ==
        MAP_FAILED) {
      ::munmap(cible, longueur);
      return nullptr;
    }
    ::madvise(cible, longueur, MADV_HUGEPAGE);
    *b = Bloc{cible, longueur};
    return cible + kDecalage;
  }

 private:
  struct Bloc {
    char* debut = nullptr;
    std::size_t longueur = 0;
  };

  Bloc* trouver(const void* p) {
    for (Bloc& b : blocs_) {
      if (b.debut && b.debut + kDecalage == p) return &b;
    }
    return nullptr;
  }

  std::mutex verrou_;
  // SQLite holds a few such blocks at once (one per statement being prepared): a short list.
  std::array<Bloc, 32> blocs_{};
  Bloc gardee_;
};

GrandsBlocs& grands() {
  static GrandsBlocs g;
  return g;
}

std::size_t taille_grand(const void* p) {
  return GrandsBlocs::candidat(p) ? grands().taille(p) : 0;
}

void* allouer(int n) {
  const auto taille = static_cast<std::size_t>(n);
  if (taille >= kGrandBlocSqlite) {
    if (void* p = grands().allouer(taille)) return p;
  }
  return petit_allouer(taille == kDemandeHachage ? kBlocHachage : taille);
}

void liberer(void* p) {
  if (GrandsBlocs::candidat(p) && grands().liberer(p)) return;
  petit_liberer(p);
}

void* reallouer(void* p, int n) {
  const auto taille = static_cast<std::size_t>(n);
  if (taille_grand(p) != 0) {
    if (taille >= kGrandBlocSqlite) return grands().agrandir(p, taille);
    void* q = petit_allouer(taille);
    if (!q) return nullptr;
    std::memcpy(q, p, taille);
    grands().liberer(p);
    return q;
  }
  if (taille >= kGrandBlocSqlite) {
    if (void* q = grands().allouer(taille)) {
      std::memcpy(q, p, std::min(petite_taille(p), taille));
      petit_liberer(p);
      return q;
    }
  }
  return petit_realloc(p, taille);
}

int taille(void* p) {
  const std::size_t grand = taille_grand(p);
  return static_cast<int>(grand != 0 ? grand : petite_taille(p));
}

// What a block asked for with `n` bytes holds. SQLite asks this only when it grows or shrinks
// a block: the 1 KiB it is rounded to is right for a growth, which reallouer leaves to the
// small blocks' allocator (a table's columns grow through 1 KiB one by one); only a fresh block
// of 1 KiB, the hash's, is given more.
int arrondir(int n) {
  const auto taille = static_cast<std::size_t>(n);
  return static_cast<int>(taille >= kGrandBlocSqlite ? arrondi(taille + kDecalage) - kDecalage
                                                     : petit_arrondi(taille));
}

}  // namespace

bool regler_memoire_sqlite() {
  static const bool regle = [] {
    // Both are refused once SQLite has started (another library used it first): it then keeps
    // its own memory, as before.
    sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
#if defined(ORIFEX_MIMALLOC)
    mi_option_enable(mi_option_large_os_pages);
#endif
    static const sqlite3_mem_methods methodes{
        allouer, liberer, reallouer, taille, arrondir,
        [](void*) { return SQLITE_OK; }, [](void*) {}, nullptr};
    return sqlite3_config(SQLITE_CONFIG_MALLOC, &methodes) == SQLITE_OK;
  }();
  return regle;
}

}  // namespace orifex::db
