#pragma once

#include <string>

#include "platform/PreferenceStore.h"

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
// Floats are stored as SQLite REALs, which hold every float exactly. SQLite has no NaN, so a NaN is
// stored as NULL and reads back as a quiet NaN; its payload bits are not kept.
class SqlitePreferenceStore final : public PreferenceStore {
 public:
  explicit SqlitePreferenceStore(std::string path);

  const std::string& path() const { return path_; }

 protected:
  bool Write(const Values& values) override;

 private:
  void Load();

  std::string path_;
  // False when an unreadable file could not be moved aside; saving would then destroy it.
  bool mayWrite_ = true;
};

}  // namespace engine
