#pragma once

#include <string>

#include "platform/core/PreferenceStore.h"

namespace engine {

// Preferences kept in an SQLite file.
//
// The constructor reads every row into the working copy; nothing stays open between calls, so the
// file is only touched at construction and in Save(). Save() replaces the file's contents with the
// working copy in one transaction: after a failed save the file holds exactly what it held before.
// The destructor does not save.
//
// A missing file means first run: the store starts empty and the file is created by the first
// save that has something to write (its directory must already exist). A file that cannot be read
// as our preferences is never deleted or written over: it is renamed to "<path>.corrupt-<N>" with
// the first free N, one warning names both files and the reason, and the store starts empty.
//
// A store that is only busy or read-only is not damaged and is never moved aside. A lock held by
// another program is waited for a few times (Options); if it stays, the store starts with defaults
// and refuses to save over the file. A read-only file runs with its values and refuses to save;
// if its last save was cut short, its journal is rolled back on a copy of the pair, never
// separated from it. Each of these says so in one warning.
//
// Floats are stored as SQLite REALs, which hold every float exactly. SQLite has no NaN, so a NaN is
// stored as NULL and reads back as a quiet NaN; its payload bits are not kept.
class SqlitePreferenceStore final : public PreferenceStore {
 public:
  struct Options {
    int busyTimeoutMilliseconds = 2000;  // SQLite's own wait for a lock, per attempt
    int busyAttempts = 3;                // reads tried while the file stays locked
  };

  explicit SqlitePreferenceStore(std::string path);
  SqlitePreferenceStore(std::string path, Options options);

  const std::string& path() const { return path_; }
  // The file could be read but not written: the values are the file's, and saves are refused.
  bool readOnly() const { return readOnly_; }

 protected:
  bool Write(const Values& values) override;

 private:
  void Load();
  void RunReadOnly(const std::string& why);

  std::string path_;
  Options options_;
  // False when saving would destroy what the file holds (a busy store read as defaults, an
  // unreadable file that could not be moved aside) or cannot work (a read-only file).
  bool mayWrite_ = true;
  bool readOnly_ = false;
  std::string refusal_;  // why saves are refused, for their log line
};

}  // namespace engine
