/*
 * Tests two preference stores that map string keys to int, float or string values: one in memory
 * and one kept in an SQLite file. The memory tests cover reading, retyping, listing and the
 * unsaved-changes flag. The file tests follow one path: construct on a path, which loads the file,
 * change values in memory, call Save, then construct a second store on the same path and read
 * back. A file that can't be loaded is renamed with a numbered suffix, and the captured log shows
 * whether the store reported anything. Small helpers read, write and build files without going
 * through the store.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/MemoryPreferenceStore.h"
#include "platform/core/SqlitePreferenceStore.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Compares floats by bit pattern, since == treats 0.0f and -0.0f as equal although their bits are
// 0x00000000 and 0x80000000.
std::uint32_t Bits(float f) { return std::bit_cast<std::uint32_t>(f); }

// Binary mode keeps newline translation from altering the bytes. A file that can't be opened reads
// as an empty string, so a match against non-empty content also proves that the file exists.
std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Replaces the whole file. An empty string still creates the file, with length zero, which
// EmptyFileIsAnEmptyDatabase relies on.
void WriteBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The C++ standard fixes the output of mt19937, so a seed gives the same bytes on every platform
// and a failure can be repeated. Different seeds make files that can be told apart.
std::string RandomBytes(unsigned seed, std::size_t count) {
  std::mt19937 generator(seed);
  std::string bytes(count, '\0');
  for (char& c : bytes) c = static_cast<char>(generator() & 0xff);
  return bytes;
}

// Builds a fixture database by hand, bypassing the store.
void RunSql(const fs::path& path, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.string().c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
  // The text belongs to SQLite, so it is copied before sqlite3_free. The result is checked only
  // after the close, because a failing ASSERT returns at once and would leave the database open.
  std::string message = error ? error : "";
  sqlite3_free(error);
  sqlite3_close(db);
  ASSERT_EQ(rc, SQLITE_OK) << message;
}

// The value column declares no type, so SQLite keeps each value as it was given: 'three' or '0.5'
// stays text even in a row typed int or float. The string ends in a semicolon so that tests can
// append further statements to it.
constexpr const char* kSchema =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL CHECK(type IN ('int','float','string')), value);"
    "PRAGMA user_version = 1;";

TEST(PreferenceStore, MissingKeysAndOtherTypesReadAsZero) {
  MemoryPreferenceStore store;
  store.SetInt("level", 3);
  store.SetFloat("volume", 0.5f);
  store.SetString("name", "abc");

  struct Case {
    const char* key;
    int asInt;
    float asFloat;
    const char* asString;
  };
  const Case cases[] = {
      {"level", 3, 0.0f, ""},   {"volume", 0, 0.5f, ""}, {"name", 0, 0.0f, "abc"},
      {"missing", 0, 0.0f, ""}, {"Level", 0, 0.0f, ""},  // Keys are case-sensitive.
  };
  // Every key goes through all three getters, so each row also shows that nothing is converted:
  // "volume" holds 0.5f and reads as 0 and as "", not as 1 or "0.5".
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(store.GetInt(c.key), c.asInt);
    EXPECT_EQ(store.GetFloat(c.key), c.asFloat);
    EXPECT_EQ(store.GetString(c.key), c.asString);
  }
  EXPECT_TRUE(store.HasKey("level"));
  EXPECT_FALSE(store.HasKey("Level"));
  // The getters can't tell a missing key from a stored zero; HasKey and Describe can.
  EXPECT_FALSE(store.Describe("missing").has_value());
}

TEST(PreferenceStore, SettingAnotherTypeReplacesValueAndType) {
  MemoryPreferenceStore store;
  store.SetInt("x", 7);
  store.SetString("x", "seven");
  EXPECT_EQ(store.GetInt("x"), 0);
  EXPECT_EQ(store.GetString("x"), "seven");
  store.SetFloat("x", 0.25f);
  EXPECT_EQ(store.GetString("x"), "");
  EXPECT_EQ(store.Describe("x"), "float 0.25");
  // A key has one entry whatever its type, so three sets under "x" leave a single key.
  EXPECT_EQ(store.Keys(), std::vector<std::string>{"x"});
}

TEST(PreferenceStore, KeysAreSortedAndDescribedWithTheirType) {
  MemoryPreferenceStore store;
  store.SetInt("b", 3);
  store.SetFloat("a", 0.1f);
  store.SetString("B", "abc");
  store.SetString("", "");
  // The order is by byte value, not alphabetical: the empty key first, then 'B' (0x42) before 'a'
  // (0x61) and 'b' (0x62).
  EXPECT_EQ(store.Keys(), (std::vector<std::string>{"", "B", "a", "b"}));

  EXPECT_EQ(store.Describe("b"), "int 3");
  EXPECT_EQ(store.Describe("a"), "float 0.1");  // Shortest form that reads back, not 0.100000001.
  EXPECT_EQ(store.Describe("B"), "string abc");
  EXPECT_EQ(store.Describe(""), "string ");

  store.DeleteAll();
  EXPECT_TRUE(store.Keys().empty());
  EXPECT_FALSE(store.HasKey("b"));
}

TEST(PreferenceStore, OnlyRealChangesNeedSaving) {
  MemoryPreferenceStore store;
  EXPECT_FALSE(store.HasUnsavedChanges());
  store.SetFloat("volume", 0.0f);
  ASSERT_TRUE(store.Save());
  EXPECT_FALSE(store.HasUnsavedChanges());

  store.SetFloat("volume", 0.0f);
  EXPECT_FALSE(store.HasUnsavedChanges()) << "same value and type";
  store.SetFloat("volume", -0.0f);
  EXPECT_TRUE(store.HasUnsavedChanges()) << "-0 equals 0 but is a different value";
  // Each Save clears the flag again, so that the next check answers for one change alone.
  ASSERT_TRUE(store.Save());
  store.SetInt("volume", 0);
  EXPECT_TRUE(store.HasUnsavedChanges()) << "same zero, other type";
  ASSERT_TRUE(store.Save());
  store.DeleteAll();
  EXPECT_TRUE(store.HasUnsavedChanges());
  ASSERT_TRUE(store.Save());
  store.DeleteAll();
  EXPECT_FALSE(store.HasUnsavedChanges()) << "nothing to delete";
}

class SqlitePreferenceStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::random_device entropy;
    // create_directory returns false when the name is already taken, and the loop then draws a new
    // one. Each test so gets a directory of its own, even with several test processes running at
    // once.
    for (;;) {
      dir_ = fs::temp_directory_path() / ("prefs-test-" + std::to_string(entropy()) + std::to_string(entropy()));
      if (fs::create_directory(dir_)) break;
    }
    path_ = (dir_ / "prefs.db").string();
  }
  void TearDown() override {
    // The error_code overload reports failure without throwing, so a file that can't be removed
    // doesn't fail the test.
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  fs::path dir_;
  std::string path_;
  // Tests that expect no trouble check that this stays empty; the others count its lines.
  LogCapture log_;
};

TEST_F(SqlitePreferenceStoreTest, MissingFileIsCreatedOnlyWhenThereIsSomethingToSave) {
  SqlitePreferenceStore store(path_);
  EXPECT_EQ(store.path(), path_);
  EXPECT_TRUE(store.Keys().empty());
  EXPECT_TRUE(store.Save());
  EXPECT_FALSE(fs::exists(path_));

  store.SetInt("a", 1);
  ASSERT_TRUE(store.Save());
  ASSERT_TRUE(fs::exists(path_));

  // With the file gone, a save that writes anything would bring it back.
  fs::remove(path_);
  EXPECT_TRUE(store.Save());
  store.SetInt("a", 1);
  EXPECT_TRUE(store.Save());
  EXPECT_FALSE(fs::exists(path_)) << "a save with nothing changed must not touch the file";

  store.SetInt("a", 2);
  ASSERT_TRUE(store.Save());
  // The second store reads the file afresh, so the value must have come from disk and not from the
  // memory of the first.
  EXPECT_EQ(SqlitePreferenceStore(path_).GetInt("a"), 2);
  EXPECT_TRUE(log_.Lines().empty());
}

TEST_F(SqlitePreferenceStoreTest, ValuesRoundTripThroughTheFile) {
  const int ints[] = {0, 1, -1, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()};
  const float floats[] = {0.0f,
                          -0.0f,
                          0.1f,
                          1.0f / 3.0f,
                          std::numeric_limits<float>::denorm_min(),
                          std::numeric_limits<float>::min(),
                          std::numeric_limits<float>::max(),
                          std::numeric_limits<float>::lowest(),
                          std::numeric_limits<float>::infinity(),
                          -std::numeric_limits<float>::infinity()};
  // Each also serves as a key: keys come from outside too.
  const std::string strings[] = {"",
                                 "plain",
                                 "it's \"quoted\"",
                                 "'); DROP TABLE prefs;--",
                                 "Flughafen Zürich ✈ 空港 🛂",
                                 std::string("nul\0inside", 10),
                                 "line\nbreak\ttab",
                                 "?1 :name @x $y"};

  // Taken from the first store before it goes away, so the reopened store is compared with what
  // was really held, including the keys made from the strings.
  std::vector<std::string> expectedKeys;
  {
    SqlitePreferenceStore store(path_);
    for (std::size_t i = 0; i < std::size(ints); ++i) store.SetInt("int" + std::to_string(i), ints[i]);
    for (std::size_t i = 0; i < std::size(floats); ++i) store.SetFloat("float" + std::to_string(i), floats[i]);
    for (const std::string& s : strings) store.SetString(s, s);
    // NaN stays out of the table because only being NaN is expected to survive, not the exact bits
    // that the table loop compares.
    store.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    // Setting the key twice before one save checks that the file gets the last type and value.
    store.SetInt("retyped", 5);
    store.SetString("retyped", "now text");
    expectedKeys = store.Keys();
    ASSERT_TRUE(store.Save());
  }

  SqlitePreferenceStore reopened(path_);
  EXPECT_FALSE(reopened.HasUnsavedChanges());
  EXPECT_EQ(reopened.Keys(), expectedKeys);
  for (std::size_t i = 0; i < std::size(ints); ++i) EXPECT_EQ(reopened.GetInt("int" + std::to_string(i)), ints[i]);
  for (std::size_t i = 0; i < std::size(floats); ++i) {
    EXPECT_EQ(Bits(reopened.GetFloat("float" + std::to_string(i))), Bits(floats[i])) << floats[i];
  }
  for (const std::string& s : strings) EXPECT_EQ(reopened.GetString(s), s);
  EXPECT_TRUE(std::isnan(reopened.GetFloat("nan")));
  EXPECT_EQ(reopened.Describe("retyped"), "string now text");
  EXPECT_TRUE(log_.Lines().empty());
}

TEST_F(SqlitePreferenceStoreTest, DeleteAllIsSaved) {
  {
    SqlitePreferenceStore store(path_);
    store.SetInt("a", 1);
    store.SetString("b", "two");
    ASSERT_TRUE(store.Save());
  }
  {
    SqlitePreferenceStore store(path_);
    ASSERT_EQ(store.Keys().size(), 2u);
    store.DeleteAll();
    ASSERT_TRUE(store.Save());
  }
  EXPECT_TRUE(SqlitePreferenceStore(path_).Keys().empty());
  // Shows that the store is empty because its rows were deleted, not because the file was rejected
  // and moved aside.
  EXPECT_FALSE(fs::exists(path_ + ".corrupt-1"));
  EXPECT_TRUE(log_.Lines().empty());
}

TEST_F(SqlitePreferenceStoreTest, UnreadableFilesAreMovedAsideAndTheStoreStartsEmpty) {
  // The inner lambda captures the text by value, because the parameter is gone by the time a case
  // calls it.
  const auto sql = [](std::string text) { return [text](const fs::path& path) { RunSql(path, text); }; };
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> make;
    const char* reason;
  };
  // Each case makes a file that fails for one reason, and the log must contain the text given for
  // it. The 'bool' case declares its table without the CHECK, which would refuse the row.
  // 4294967296 is 2^32, which cut to 32 bits would pass as 0. The damaged page needs enough rows
  // to fill more than three pages of 4096 bytes, so that bytes 8192 to 12287 can be overwritten
  // while the header stays intact.
  const Case cases[] = {
      {"random bytes", [](const fs::path& path) { WriteBytes(path, RandomBytes(7, 4096)); }, "not a database"},
      {"damaged page",
       [](const fs::path& path) {
         std::string rows = kSchema;
         for (int i = 0; i < 200; ++i)
           rows += fmt::format("INSERT INTO prefs VALUES('k{}', 'string', '{:0>100}');", i, i);
         RunSql(path, rows);
         std::string bytes = ReadBytes(path);
         ASSERT_GT(bytes.size(), 3u * 4096u);
         bytes.replace(2 * 4096, 4096, RandomBytes(3, 4096));  // The third page.
         WriteBytes(path, bytes);
       },
       "damaged"},
      {"other table", sql("CREATE TABLE scores(name TEXT, points INT); INSERT INTO scores VALUES('ann', 10);"),
       "no prefs table"},
      {"unknown type name",
       sql("CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT, value); PRAGMA user_version = 1;"
           "INSERT INTO prefs VALUES('volume', 'bool', 1);"),
       "unknown type"},
      {"int beyond 32 bits", sql(std::string(kSchema) + "INSERT INTO prefs VALUES('x', 'int', 4294967296);"), "32-bit"},
      {"text typed as int", sql(std::string(kSchema) + "INSERT INTO prefs VALUES('x', 'int', 'three');"), "32-bit"},
      {"text typed as float", sql(std::string(kSchema) + "INSERT INTO prefs VALUES('x', 'float', '0.5');"), "float"},
      {"newer schema", sql(std::string(kSchema) + "PRAGMA user_version = 2;"), "schema version 2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::path path = dir_ / (std::string(c.name) + ".db");
    c.make(path);
    // Read before the store opens the file, since opening renames it.
    const std::string original = ReadBytes(path);
    log_.Clear();

    SqlitePreferenceStore store(path.string());
    EXPECT_TRUE(store.Keys().empty());
    ASSERT_EQ(log_.Lines().size(), 1u);
    const std::string& line = log_.Lines()[0];
    // The trailing space makes this match the original path itself; without it the path inside the
    // ".corrupt-1" name would be enough.
    EXPECT_NE(line.find(path.string() + " "), std::string::npos) << line;
    EXPECT_NE(line.find(path.string() + ".corrupt-1"), std::string::npos) << line;
    EXPECT_NE(line.find(c.reason), std::string::npos) << line;
    // Loading leaves nothing at the old path; the Save below creates the new file.
    EXPECT_FALSE(fs::exists(path));
    EXPECT_EQ(ReadBytes(path.string() + ".corrupt-1"), original);

    // The store now works on a fresh file.
    store.SetInt("after", 1);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(SqlitePreferenceStore(path.string()).GetInt("after"), 1);
    EXPECT_EQ(log_.Lines().size(), 1u);
  }
}

TEST_F(SqlitePreferenceStoreTest, MovingAsideNeverReusesAName) {
  const std::string first = RandomBytes(1, 1000);
  const std::string second = RandomBytes(2, 1000);
  WriteBytes(path_, first);
  // Braces are needed here: with parentheses the statement would declare a variable named path_.
  // The temporary loads the file, moves it aside and is gone by the end of the statement.
  SqlitePreferenceStore{path_};
  WriteBytes(path_, second);
  SqlitePreferenceStore{path_};

  EXPECT_EQ(ReadBytes(path_ + ".corrupt-1"), first);
  EXPECT_EQ(ReadBytes(path_ + ".corrupt-2"), second);
  EXPECT_FALSE(fs::exists(path_));
  ASSERT_EQ(log_.Lines().size(), 2u);
  EXPECT_NE(log_.Lines()[1].find(".corrupt-2"), std::string::npos) << log_.Lines()[1];
}

TEST_F(SqlitePreferenceStoreTest, EmptyFileIsAnEmptyDatabase) {
  // SQLite takes a file of zero bytes for a database without tables, so a missing prefs table must
  // not count as damage here.
  WriteBytes(path_, "");
  SqlitePreferenceStore store(path_);
  EXPECT_TRUE(log_.Lines().empty());
  EXPECT_FALSE(fs::exists(path_ + ".corrupt-1"));
  store.SetInt("a", 1);
  ASSERT_TRUE(store.Save());
  EXPECT_EQ(SqlitePreferenceStore(path_).GetInt("a"), 1);
}

TEST_F(SqlitePreferenceStoreTest, FailedSaveLogsKeepsTheWorkingCopyAndCanBeRetried) {
  const fs::path missing = dir_ / "missing";
  const std::string path = (missing / "prefs.db").string();
  SqlitePreferenceStore store(path);
  // SQLite creates a missing file but not a missing directory, so the save below has to fail until
  // the directory is made.
  store.SetInt("a", 5);

  EXPECT_FALSE(store.Save());
  ASSERT_EQ(log_.Lines().size(), 1u);
  // rfind with position 0 can match only at the start, which makes this a prefix test.
  EXPECT_EQ(log_.Lines()[0].rfind("error: ", 0), 0u) << log_.Lines()[0];
  EXPECT_NE(log_.Lines()[0].find(path), std::string::npos) << log_.Lines()[0];
  EXPECT_EQ(store.GetInt("a"), 5);
  EXPECT_TRUE(store.HasUnsavedChanges());

  fs::create_directory(missing);
  ASSERT_TRUE(store.Save());
  EXPECT_EQ(SqlitePreferenceStore(path).GetInt("a"), 5);
}

TEST_F(SqlitePreferenceStoreTest, FailedSaveLeavesTheFileAsItWas) {
  SqlitePreferenceStore store(path_);
  store.SetInt("a", 1);
  store.SetString("b", "old");
  ASSERT_TRUE(store.Save());
  // Fails the save on its last insert, after the old rows are deleted and the others written.
  RunSql(path_,
         "CREATE TRIGGER refuse BEFORE INSERT ON prefs WHEN NEW.key = 'zzz' "
         "BEGIN SELECT RAISE(ABORT, 'insert refused'); END;");

  // Keys are listed in order, with "zzz" last. If the save weren't undone as a whole, the file
  // would show a = 2 and the new key "c".
  store.SetInt("a", 2);
  store.SetString("c", "new");
  store.SetInt("zzz", 1);
  EXPECT_FALSE(store.Save());
  EXPECT_EQ(log_.Count("insert refused"), 1);
  // The failed save undoes the file, not the values in memory.
  EXPECT_EQ(store.GetInt("a"), 2);

  SqlitePreferenceStore reopened(path_);
  EXPECT_EQ(reopened.Keys(), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(reopened.GetInt("a"), 1);
  EXPECT_EQ(reopened.GetString("b"), "old");
}

}  // namespace
}  // namespace engine
