// The preference store under what a player's machine does to it: another program holding the file
// locked, a read-only file, I/O errors in the middle of a save, and the game killed mid-save.
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <thread>

#include "platform/core/Log.h"
#include "platform/core/SqlitePreferenceStore.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// An SQLite VFS over the default one that can fail write steps (a write, a sync, a truncation or a
// file deletion) and can show one database file as read-only, as a write-protected file would be.
// Installed as the default VFS for the life of the object, so the store uses it unchanged.
class FaultyVfs {
 public:
  FaultyVfs() {
    real_ = sqlite3_vfs_find(nullptr);
    vfs_ = *real_;
    vfs_.szOsFile = static_cast<int>(sizeof(File)) + real_->szOsFile;
    vfs_.zName = "faulty";
    vfs_.pAppData = this;
    vfs_.xOpen = &Open;
    vfs_.xDelete = &Delete;
    vfs_.xAccess = &Access;
    methods_ = {};
    methods_.iVersion = 1;
    methods_.xClose = [](sqlite3_file* f) {
      int rc = Real(f)->pMethods ? Real(f)->pMethods->xClose(Real(f)) : SQLITE_OK;
      return rc;
    };
    methods_.xRead = [](sqlite3_file* f, void* out, int n, sqlite3_int64 at) {
      return Real(f)->pMethods->xRead(Real(f), out, n, at);
    };
    methods_.xWrite = [](sqlite3_file* f, const void* in, int n, sqlite3_int64 at) {
      if (Of(f).vfs->Step()) return SQLITE_IOERR_WRITE;
      return Real(f)->pMethods->xWrite(Real(f), in, n, at);
    };
    methods_.xTruncate = [](sqlite3_file* f, sqlite3_int64 size) {
      if (Of(f).vfs->Step()) return SQLITE_IOERR_TRUNCATE;
      return Real(f)->pMethods->xTruncate(Real(f), size);
    };
    methods_.xSync = [](sqlite3_file* f, int flags) {
      if (Of(f).vfs->Step()) return SQLITE_IOERR_FSYNC;
      return Real(f)->pMethods->xSync(Real(f), flags);
    };
    methods_.xFileSize = [](sqlite3_file* f, sqlite3_int64* size) {
      return Real(f)->pMethods->xFileSize(Real(f), size);
    };
    methods_.xLock = [](sqlite3_file* f, int level) { return Real(f)->pMethods->xLock(Real(f), level); };
    methods_.xUnlock = [](sqlite3_file* f, int level) { return Real(f)->pMethods->xUnlock(Real(f), level); };
    methods_.xCheckReservedLock = [](sqlite3_file* f, int* out) {
      return Real(f)->pMethods->xCheckReservedLock(Real(f), out);
    };
    methods_.xFileControl = [](sqlite3_file* f, int op, void* arg) {
      return Real(f)->pMethods->xFileControl(Real(f), op, arg);
    };
    methods_.xSectorSize = [](sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); };
    methods_.xDeviceCharacteristics = [](sqlite3_file* f) {
      return Real(f)->pMethods->xDeviceCharacteristics(Real(f));
    };
    sqlite3_vfs_register(&vfs_, 1);
  }
  ~FaultyVfs() { sqlite3_vfs_unregister(&vfs_); }
  FaultyVfs(const FaultyVfs&) = delete;
  FaultyVfs& operator=(const FaultyVfs&) = delete;

  // Fails write step `step` (1 = the first from now on); with `andAfter`, every later one too, as
  // when the machine stops there. 0 fails nothing. Resets the count.
  void FailAt(int step, bool andAfter) {
    failAt_ = step;
    andAfter_ = andAfter;
    steps_ = 0;
  }
  int steps() const { return steps_; }
  void ShowReadOnly(std::string path) { readOnlyPath_ = std::move(path); }

 private:
  struct File {
    sqlite3_file base;
    FaultyVfs* vfs;
  };
  static File& Of(sqlite3_file* f) { return *reinterpret_cast<File*>(f); }
  static sqlite3_file* Real(sqlite3_file* f) { return reinterpret_cast<sqlite3_file*>(reinterpret_cast<File*>(f) + 1); }
  static FaultyVfs& Self(sqlite3_vfs* vfs) { return *static_cast<FaultyVfs*>(vfs->pAppData); }

  bool Step() {
    ++steps_;
    return failAt_ > 0 && (steps_ == failAt_ || (andAfter_ && steps_ > failAt_));
  }

  static int Open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    FaultyVfs& self = Self(vfs);
    File& shim = Of(file);
    shim.vfs = &self;
    bool readOnly = name && !self.readOnlyPath_.empty() && self.readOnlyPath_ == name;
    if (readOnly) flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
    int rc = self.real_->xOpen(self.real_, name, Real(file), flags, outFlags);
    file->pMethods = Real(file)->pMethods ? &self.methods_ : nullptr;
    if (readOnly && outFlags) *outFlags = (*outFlags & ~SQLITE_OPEN_READWRITE) | SQLITE_OPEN_READONLY;
    return rc;
  }
  static int Delete(sqlite3_vfs* vfs, const char* name, int syncDir) {
    FaultyVfs& self = Self(vfs);
    if (self.Step()) return SQLITE_IOERR_DELETE;
    return self.real_->xDelete(self.real_, name, syncDir);
  }
  static int Access(sqlite3_vfs* vfs, const char* name, int flags, int* out) {
    FaultyVfs& self = Self(vfs);
    int rc = self.real_->xAccess(self.real_, name, flags, out);
    if (flags == SQLITE_ACCESS_READWRITE && name && !self.readOnlyPath_.empty() &&
        std::string(name).rfind(self.readOnlyPath_, 0) == 0)
      *out = 0;
    return rc;
  }

  sqlite3_vfs* real_;
  sqlite3_vfs vfs_;
  sqlite3_io_methods methods_;
  int failAt_ = 0;
  bool andAfter_ = false;
  int steps_ = 0;
  std::string readOnlyPath_;
};

constexpr int kKeys = 12;

// A generation of values: every key says `generation`, so a mix of two saves shows.
void WriteGeneration(PreferenceStore& store, int generation) {
  for (int k = 0; k < kKeys; ++k) {
    if (k % 3 == 0) store.SetInt(fmt::format("int{}", k), generation);
    else if (k % 3 == 1)
      store.SetFloat(fmt::format("float{}", k), static_cast<float>(generation) + 0.5f);
    else
      store.SetString(fmt::format("text{}", k), fmt::format("{:0>{}}", generation, 200 + k));
  }
}

// The generation every key holds, 0 for an empty store, or -1 when they disagree (or some are
// missing).
int GenerationOf(const PreferenceStore& store) {
  if (store.Keys().empty()) return 0;
  if (store.Keys().size() != static_cast<std::size_t>(kKeys)) return -1;
  int generation = store.GetInt("int0");
  for (int k = 0; k < kKeys; ++k) {
    bool same = k % 3 == 0   ? store.GetInt(fmt::format("int{}", k)) == generation
                : k % 3 == 1 ? store.GetFloat(fmt::format("float{}", k)) == static_cast<float>(generation) + 0.5f
                             : store.GetString(fmt::format("text{}", k)) == fmt::format("{:0>{}}", generation, 200 + k);
    if (!same) return -1;
  }
  return generation;
}

class PreferenceStoreSafetyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::random_device entropy;
    for (;;) {
      dir_ = fs::temp_directory_path() / ("prefs-safety-" + std::to_string(entropy()) + std::to_string(entropy()));
      if (fs::create_directory(dir_)) break;
    }
    path_ = (dir_ / "prefs.db").string();
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  bool OnlyTheStoreIsThere() const {
    for (const auto& entry : fs::directory_iterator(dir_))
      if (entry.path().filename().string().find("corrupt") != std::string::npos) return false;
    return true;
  }

  fs::path dir_;
  std::string path_;
  LogCapture log_;
};

TEST_F(PreferenceStoreSafetyTest, AnIoErrorAtAnyWriteStepOfASaveLeavesTheOldValues) {
  {
    SqlitePreferenceStore store(path_);
    WriteGeneration(store, 1);
    ASSERT_TRUE(store.Save());
  }
  FaultyVfs vfs;
  for (bool andAfter : {false, true}) {
    for (int step = 1;; ++step) {
      SCOPED_TRACE(fmt::format("write step {}{}", step, andAfter ? " and every later one" : ""));
      SqlitePreferenceStore store(path_);
      ASSERT_EQ(GenerationOf(store), 1);
      WriteGeneration(store, 2);
      vfs.FailAt(step, andAfter);
      bool saved = store.Save();
      const int steps = vfs.steps();
      vfs.FailAt(0, false);
      SqlitePreferenceStore reread(path_);  // rolls back what a failed save left
      EXPECT_EQ(GenerationOf(reread), saved ? 2 : 1);
      EXPECT_TRUE(OnlyTheStoreIsThere());
      if (saved) {
        // Put the old values back for the next step.
        WriteGeneration(reread, 1);
        ASSERT_TRUE(reread.Save());
      }
      if (steps < step) break;  // the save had fewer steps: every one has failed once
      ASSERT_LT(step, 200);
    }
  }
}

TEST_F(PreferenceStoreSafetyTest, AReadOnlyStoreRunsWithItsValuesEvenAfterASaveWasCutShort) {
  {
    SqlitePreferenceStore store(path_);
    WriteGeneration(store, 1);
    ASSERT_TRUE(store.Save());
  }
  FaultyVfs vfs;
  for (bool cutShort : {false, true}) {
    SCOPED_TRACE(cutShort ? "with a hot journal" : "without a journal");
    if (cutShort) {
      // The machine stops half-way through writing the new values: a hot journal stays.
      SqlitePreferenceStore store(path_);
      WriteGeneration(store, 2);
      vfs.FailAt(8, true);
      ASSERT_FALSE(store.Save());
      vfs.FailAt(0, false);
      ASSERT_TRUE(fs::exists(path_ + "-journal"));
    }
    const std::string bytes = [&] {
      std::ifstream in(path_, std::ios::binary);
      return std::string(std::istreambuf_iterator<char>(in), {});
    }();
    vfs.ShowReadOnly(path_);
    log_.Clear();
    SqlitePreferenceStore store(path_);
    EXPECT_TRUE(store.readOnly());
    EXPECT_EQ(GenerationOf(store), 1) << "the last committed values";
    ASSERT_EQ(log_.Lines().size(), 1u);
    EXPECT_NE(log_.Lines()[0].find("read-only"), std::string::npos) << log_.Lines()[0];
    store.SetInt("int0", 9);
    EXPECT_FALSE(store.Save());
    // Nothing moved, nothing separated: the file and its journal are as they were.
    EXPECT_TRUE(OnlyTheStoreIsThere());
    EXPECT_EQ(fs::exists(path_ + "-journal"), cutShort);
    std::ifstream in(path_, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), bytes);
    vfs.ShowReadOnly("");
  }
  // Writable again, SQLite rolls the journal back itself.
  EXPECT_EQ(GenerationOf(SqlitePreferenceStore(path_)), 1);
}

// Holds an exclusive lock on the file from another connection until released.
class Locker {
 public:
  explicit Locker(const std::string& path) {
    sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr);
    EXPECT_EQ(sqlite3_exec(db_, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  }
  void Release() {
    if (!db_) return;
    sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close_v2(db_);
    db_ = nullptr;
  }
  ~Locker() { Release(); }

 private:
  sqlite3* db_ = nullptr;
};

TEST_F(PreferenceStoreSafetyTest, ABusyStoreIsWaitedForAndNeverTakenForDamage) {
  {
    SqlitePreferenceStore store(path_);
    WriteGeneration(store, 1);
    ASSERT_TRUE(store.Save());
  }
  const SqlitePreferenceStore::Options quick{50, 3};
  {
    // Held past every attempt: defaults, the file kept, and no save over it.
    Locker locker(path_);
    SqlitePreferenceStore store(path_, quick);
    EXPECT_TRUE(store.Keys().empty());
    ASSERT_EQ(log_.Lines().size(), 1u);
    EXPECT_NE(log_.Lines()[0].find("will not save over it"), std::string::npos) << log_.Lines()[0];
    locker.Release();
    store.SetInt("new", 1);
    EXPECT_FALSE(store.Save());
    EXPECT_TRUE(OnlyTheStoreIsThere());
    EXPECT_EQ(GenerationOf(SqlitePreferenceStore(path_)), 1);
  }
  {
    // Released while the store waits: it reads the values.
    log_.Clear();
    Locker locker(path_);
    std::thread release([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(60));
      locker.Release();
    });
    SqlitePreferenceStore store(path_, SqlitePreferenceStore::Options{50, 100});
    release.join();
    EXPECT_EQ(GenerationOf(store), 1);
    EXPECT_TRUE(log_.Lines().empty());
  }
}

// A child process saves generation after generation until it is killed with SIGKILL at a random
// moment; the store then reads wholly the last generation saved or the one after it. The cycles
// come from CHECKPOINT_PREFS_CRASH_CYCLES (./dev prefs-crash runs 1000).
TEST_F(PreferenceStoreSafetyTest, KilledInTheMiddleOfSavesTheStoreReadsWholeGenerations) {
  const char* setting = std::getenv("CHECKPOINT_PREFS_CRASH_CYCLES");
  const int cycles = setting ? std::max(1, std::atoi(setting)) : 20;
  std::mt19937 random(12345);
  int generation = 0;
  int advanced = 0;
  for (int cycle = 0; cycle < cycles; ++cycle) {
    SCOPED_TRACE(fmt::format("cycle {}", cycle));
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(pipeEnds[0]);
      SqlitePreferenceStore store(path_);
      int next = GenerationOf(store);
      for (bool told = false;; told = true) {
        WriteGeneration(store, ++next);
        if (!store.Save()) _exit(3);
        if (!told) {
          char ready = 1;
          if (write(pipeEnds[1], &ready, 1) != 1) _exit(4);
        }
      }
    }
    close(pipeEnds[1]);
    char ready = 0;
    ASSERT_EQ(read(pipeEnds[0], &ready, 1), 1) << "the child saved nothing";
    close(pipeEnds[0]);
    std::this_thread::sleep_for(std::chrono::microseconds(random() % 3000));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself with " << WEXITSTATUS(status);

    SqlitePreferenceStore store(path_);
    int read = GenerationOf(store);
    ASSERT_GT(read, generation) << "every key of one generation, and a later one than before";
    advanced += read - generation;
    generation = read;
    ASSERT_TRUE(OnlyTheStoreIsThere());
  }
  EXPECT_TRUE(log_.Lines().empty());
  RecordProperty("generations", advanced);
}

}  // namespace
}  // namespace engine
