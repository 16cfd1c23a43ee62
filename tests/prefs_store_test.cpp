// The preferences file under stress: a writer killed mid-flush, damaged files at start, the typed
// store surviving a round trip through disk, and saves written on a thread of their own.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>
#include <random>
#include <sstream>
#include <thread>

#include <gtest/gtest.h>

#include "platform/FilePreferences.h"
#include "platform/PrefsWriter.h"
#include "platform/Log.h"
#include "platform/SafeFile.h"

namespace fs = std::filesystem;
using plat::EngineLog;
using plat::FilePreferences;
using plat::PrefsWriter;

namespace {

// Runs FilePreferences against real files in a new temporary folder for each test. Some tests lay
// down raw bytes and then construct a store, while others flush one store and load a second from
// the same path. Construction alone reads the folder and handles damage, so the files must be in
// place before it. Outcomes are judged by typed reads, by the bytes left on disk and by the lines
// in EngineLog, which outlives a single test and is therefore cleared in the setup. The kill test
// forks a writer that reports finished generations through a pipe, and the parent compares them
// with what it loads afterwards.
class PrefsFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp overwrites the six X characters in place, so this has to be a writable array and not
    // a pointer to a literal.
    char pattern[] = "/tmp/pellway-prefs-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    dir = pattern;
    EngineLog::setEcho(false);
    EngineLog::clear();
  }
  void TearDown() override { fs::remove_all(dir); }

  std::string file(const std::string& name) const { return dir + "/" + name; }
  void writeRaw(const std::string& name, const std::string& bytes) const {
    // The temporary stream closes at the end of the statement, so the bytes are written out before
    // a store is constructed. Inserting a std::string keeps embedded NULs.
    std::ofstream(file(name), std::ios::binary) << bytes;
  }
  std::string readRaw(const std::string& name) const {
    std::ifstream in(file(name), std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  std::vector<std::string> logLinesAbout(const std::string& word) const {
    std::vector<std::string> out;
    for (const auto& l : EngineLog::lines())
      if (l.find(word) != std::string::npos) out.push_back(l);
    return out;
  }

  std::string dir;
};

constexpr int kKeys = 24;

// Every key of one generation holds the same number, so a torn mix of two flushes would show.
void writeGeneration(FilePreferences& prefs, int generation) {
  for (int k = 0; k < kKeys; ++k) prefs.setInt("counter" + std::to_string(k), generation);
  prefs.setString("label", "generation " + std::to_string(generation));
  prefs.setFloat("half", generation * 0.5f);
}

// The generation the file holds, or -1 when its keys disagree.
int generationOf(const FilePreferences& prefs) {
  // The two defaults differ on purpose: in an empty store counter0 answers -2 and counter1 answers
  // -3, so missing keys count as disagreement and give -1.
  const int g = prefs.getInt("counter0", -2);
  for (int k = 1; k < kKeys; ++k)
    if (prefs.getInt("counter" + std::to_string(k), -3) != g) return -1;
  if (prefs.getString("label") != "generation " + std::to_string(g)) return -1;
  // Halves of integers this small are exact in a float, so == is enough: generation 7 must read
  // back as exactly 3.5.
  if (prefs.getFloat("half", -1) != g * 0.5f) return -1;
  return g;
}

// Saves on the caller's thread, and on a writer thread of their own (each one waited for before it
// is acknowledged).
class KilledWriter : public PrefsFolder, public ::testing::WithParamInterface<bool> {};

TEST_P(KilledWriter, KilledAtRandomMomentsAlwaysLeavesOldOrNewValues) {
  {
    FilePreferences first(dir);
    writeGeneration(first, 0);
    ASSERT_TRUE(first.flush());
  }
  std::mt19937 rng(20240611);
  int onDisk = 0;
  for (int round = 0; round < 40; ++round) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // The writer: flush one generation after another until killed, telling the parent each one
      // that completed.
      ::close(fds[0]);
      FilePreferences prefs(dir);
      if (GetParam() && !prefs.startWriter()) ::_exit(5);
      for (int g = generationOf(prefs) + 1;; ++g) {
        writeGeneration(prefs, g);
        if (!prefs.flush()) ::_exit(3);
        prefs.waitForSaves();
        if (!prefs.unsavedFolder().empty()) ::_exit(3);
        if (::write(fds[1], &g, sizeof g) != sizeof g) ::_exit(4);
      }
    }
    ::close(fds[1]);
    // A failed assertion below must not leave the writer running.
    struct KillOnExit {
      pid_t pid;
      ~KillOnExit() {
        if (pid > 0) {
          ::kill(pid, SIGKILL);
          ::waitpid(pid, nullptr, 0);
        }
      }
    } guard{child};
    // Let a random number of flushes complete, then kill at a random moment inside the ones that
    // follow. Counting acknowledgements rather than sleeping keeps the test independent of how fast
    // the disk and the machine are.
    int acked = onDisk;
    const int completeFirst = std::uniform_int_distribution<int>(3, 15)(rng);
    for (int n = 0; n < completeFirst; ++n)
      ASSERT_EQ(::read(fds[0], &acked, sizeof acked), static_cast<ssize_t>(sizeof acked));
    ::usleep(std::uniform_int_distribution<int>(0, 3000)(rng));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    guard.pid = 0;
    ASSERT_TRUE(WIFSIGNALED(status)) << "writer stopped by itself, status " << status;
    int g = 0;
    while (::read(fds[0], &g, sizeof g) == static_cast<ssize_t>(sizeof g)) acked = g;
    ::close(fds[0]);

    EngineLog::clear();
    FilePreferences loaded(dir);
    const int found = generationOf(loaded);
    // The last acknowledged flush, or the one the writer was in when it died (renamed but not yet told).
    EXPECT_TRUE(found == acked || found == acked + 1)
        << "round " << round << ": file holds generation " << found << ", last completed " << acked;
    EXPECT_TRUE(logLinesAbout("Preferences").empty()) << "round " << round << " needed a recovery";
    onDisk = found;
    // The start just made removed what the killed writer left half-written.
    for (const auto& e : fs::directory_iterator(dir))
      EXPECT_EQ(e.path().filename().string().find(".tmp-"), std::string::npos) << "round " << round << ": " << e.path();
  }
}

INSTANTIATE_TEST_SUITE_P(Saves, KilledWriter, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "OnAWriterThread" : "OnTheCallersThread"; });

// The label becomes part of the test name, so it must be unique and use only letters, digits and
// underscores. The reason is a fragment the log line has to contain.
struct DamagedCase {
  const char* label;
  std::string bytes;
  const char* reason;
};

class DamagedFile : public PrefsFolder, public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedFile, FallsBackToBackupKeepsFileAsideAndLogsOnce) {
  const auto& c = GetParam();
  writeRaw("prefs.json.bak", R"({"SelectedLevel": 7, "SelectedDifficulty": "hard"})");
  writeRaw("prefs.json", c.bytes);

  FilePreferences prefs(dir);
  EXPECT_EQ(prefs.getInt("SelectedLevel"), 7);
  EXPECT_EQ(prefs.getString("SelectedDifficulty"), "hard");
  EXPECT_EQ(readRaw("prefs.json.damaged-1"), c.bytes) << "the damaged file must be kept as it was";
  auto lines = logLinesAbout("prefs.json");
  // An assertion and not an expectation, because lines[0] is read next.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find(c.reason), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find("backup"), std::string::npos) << lines[0];

  // The recovered values are written back, so the next start needs no backup.
  EngineLog::clear();
  FilePreferences again(dir);
  EXPECT_EQ(again.getInt("SelectedLevel"), 7);
  EXPECT_TRUE(EngineLog::lines().empty());
}

TEST_P(DamagedFile, WithoutBackupStartsFromDefaults) {
  const auto& c = GetParam();
  writeRaw("prefs.json", c.bytes);
  FilePreferences prefs(dir);
  EXPECT_TRUE(prefs.all().empty());
  EXPECT_EQ(prefs.getInt("HintsCount", 3), 3);
  EXPECT_EQ(readRaw("prefs.json.damaged-1"), c.bytes);
  auto lines = logLinesAbout("prefs.json");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("defaults"), std::string::npos) << lines[0];
}

INSTANTIATE_TEST_SUITE_P(Kinds, DamagedFile,
                         ::testing::Values(DamagedCase{"empty", "", "empty"}, DamagedCase{"blank", " \n\t", "empty"},
                                           DamagedCase{"nul_bytes", std::string(64, '\0'), "NUL"},
                                           DamagedCase{"nul_tail", std::string("{\"a\": 1}") + std::string(8, '\0'),
                                                       "NUL"},
                                           DamagedCase{"truncated", "{\"SelectedLevel\": 3, \"Sel", "JSON"},
                                           DamagedCase{"garbage", "\x89PNG\r\n garbage }{", "JSON"},
                                           DamagedCase{"array", "[1, 2, 3]", "object"}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(PrefsFolder, DamagedBackupTooMeansDefaultsAndBothKept) {
  writeRaw("prefs.json", "{oops");
  writeRaw("prefs.json.bak", "");
  FilePreferences prefs(dir);
  EXPECT_TRUE(prefs.all().empty());
  EXPECT_EQ(readRaw("prefs.json.damaged-1"), "{oops");
  // readRaw also returns an empty string for a missing file, so the empty backup needs an explicit
  // existence check.
  EXPECT_TRUE(fs::exists(file("prefs.json.bak.damaged-1")));
  EXPECT_EQ(logLinesAbout("prefs.json").size(), 1u);
}

TEST_F(PrefsFolder, SecondDamageGetsTheNextFreeNumber) {
  writeRaw("prefs.json", "first");
  { FilePreferences prefs(dir); }
  // The name ending in damaged-1 is already taken by now, so this file must move to damaged-2
  // without overwriting the first.
  writeRaw("prefs.json", "second");
  { FilePreferences prefs(dir); }
  EXPECT_EQ(readRaw("prefs.json.damaged-1"), "first");
  EXPECT_EQ(readRaw("prefs.json.damaged-2"), "second");
}

TEST_F(PrefsFolder, FirstStartWithoutFileIsQuiet) {
  FilePreferences prefs(dir);
  EXPECT_TRUE(prefs.all().empty());
  EXPECT_TRUE(EngineLog::lines().empty());
}

TEST_F(PrefsFolder, TypedValuesSurviveFlushAndReload) {
  {
    // Neither folder exists yet, so the flush succeeds only if the missing parents are created.
    FilePreferences prefs(dir + "/nested/folder");
    // The smallest int is written as a subtraction because 2147483648 does not fit an int.
    prefs.setInt("int", -2147483647 - 1);
    prefs.setInt("whole", 2);
    // Must stay distinct from the int 2 on disk: after the reload, getInt on this key answers its
    // default 9, not 2.
    prefs.setFloat("wholeFloat", 2.0f);
    prefs.setFloat("float", 0.1f);
    prefs.setString("text", "Grüße 世界 \"quoted\"\n");
    prefs.setString("number-like", "42");
    ASSERT_TRUE(prefs.flush());
  }
  FilePreferences prefs(dir + "/nested/folder");
  EXPECT_EQ(prefs.getInt("int"), -2147483647 - 1);
  EXPECT_EQ(prefs.getInt("whole"), 2);
  EXPECT_EQ(prefs.getFloat("wholeFloat", -1), 2.0f);
  EXPECT_EQ(prefs.getFloat("float"), 0.1f);
  EXPECT_EQ(prefs.getString("text"), "Grüße 世界 \"quoted\"\n");
  EXPECT_EQ(prefs.getString("number-like"), "42");
  // A value read as another type answers the default rather than a conversion.
  EXPECT_EQ(prefs.getInt("wholeFloat", 9), 9);
  EXPECT_EQ(prefs.getInt("number-like", 9), 9);
  EXPECT_EQ(prefs.getString("whole", "d"), "d");
}

TEST_F(PrefsFolder, FlushKeepsThePreviousFileAsBackup) {
  FilePreferences prefs(dir);
  prefs.setInt("k", 1);
  ASSERT_TRUE(prefs.flush());
  prefs.setInt("k", 2);
  ASSERT_TRUE(prefs.flush());
  FilePreferences backup(dir + "/bakview");
  fs::create_directories(dir + "/bakview");
  // A store loads prefs.json by name, so the backup is copied under that name into another folder
  // to be read there. It should hold k = 1, the state before the second flush.
  fs::copy_file(file("prefs.json.bak"), dir + "/bakview/prefs.json");
  EXPECT_EQ(FilePreferences(dir + "/bakview").getInt("k"), 1);
  EXPECT_EQ(FilePreferences(dir).getInt("k"), 2);
  EXPECT_FALSE(fs::exists(file("prefs.json.tmp")));
}

TEST_F(PrefsFolder, DeleteAllReachesDiskOnFlush) {
  FilePreferences prefs(dir);
  prefs.setInt("a", 1);
  prefs.setString("b", "x");
  ASSERT_TRUE(prefs.flush());
  prefs.deleteKey("a");
  EXPECT_FALSE(prefs.hasKey("a"));
  EXPECT_TRUE(prefs.hasKey("b"));
  prefs.deleteAll();
  ASSERT_TRUE(prefs.flush());
  EngineLog::clear();
  // The earlier flush stored both keys, so an empty result with no log line shows that the emptied
  // file was accepted as valid and nothing was recovered.
  FilePreferences reloaded(dir);
  EXPECT_TRUE(reloaded.all().empty());
  EXPECT_TRUE(EngineLog::lines().empty()) << "an emptied store is not a damaged file";
}

TEST_F(PrefsFolder, FlushIntoUnwritablePlaceFailsWithLogLine) {
  // A regular file in the middle of the path makes creating the folder fail even for root, which
  // permission bits would not.
  writeRaw("blocker", "a file where the folder should be");
  FilePreferences prefs(file("blocker") + "/sub");
  prefs.setInt("a", 1);
  EXPECT_FALSE(prefs.flush());
  EXPECT_EQ(logLinesAbout("Preferences").size(), 1u);
}

// ------------------------------------------------------------------ copies sharing the folder

TEST_F(PrefsFolder, StoresSharingAFolderKeepEachOthersChangesDeletionsAndResets) {
  {
    FilePreferences first(dir);
    first.setInt("shared", 1);
    first.setInt("goesAway", 1);
    ASSERT_TRUE(first.flush());
  }
  FilePreferences a(dir), b(dir);
  a.setInt("fromA", 1);
  b.setInt("fromB", 2);
  a.deleteKey("goesAway");
  ASSERT_TRUE(a.flush());
  ASSERT_TRUE(b.flush());
  FilePreferences disk(dir);
  EXPECT_EQ(disk.getInt("fromA"), 1) << "b's save must not write its stale map over a's";
  EXPECT_EQ(disk.getInt("fromB"), 2);
  EXPECT_FALSE(disk.hasKey("goesAway")) << "b never changed it, so a's deletion stands";
  EXPECT_EQ(disk.getInt("shared"), 1);
  EXPECT_EQ(b.getInt("fromA"), 1) << "a save also takes in what the other copy saved";

  // The same key from both: the later save wins.
  a.setInt("shared", 10);
  b.setInt("shared", 20);
  ASSERT_TRUE(b.flush());
  ASSERT_TRUE(a.flush());
  EXPECT_EQ(FilePreferences(dir).getInt("shared"), 10);

  // Another copy's save reaches a refresh, except for a key this copy changed and has not saved.
  a.setInt("fromA", 5);
  b.setInt("fromB", 6);
  b.setInt("fromA", 7);
  ASSERT_TRUE(a.flush());
  b.refresh();
  EXPECT_EQ(b.getInt("fromA"), 7);
  EXPECT_EQ(b.getInt("fromB"), 6);
  EXPECT_EQ(b.getInt("shared"), 10);
  a.deleteKey("fromB");
  ASSERT_TRUE(a.flush());
  b.refresh();
  EXPECT_EQ(b.getInt("fromB"), 6) << "b's unsaved value is not lost to a's deletion";

  // A reset stays a reset: nothing saved before it comes back through the other copy.
  b.deleteAll();
  b.setInt("afterReset", 1);
  ASSERT_TRUE(b.flush());
  a.setInt("late", 1);
  ASSERT_TRUE(a.flush());
  FilePreferences afterReset(dir);
  std::vector<std::string> keys;
  for (const auto& [key, value] : afterReset.all()) keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<std::string>{"afterReset", "late"}));
}

// A key a copy keeps as its own (the level its window is on) is saved, but neither a refresh nor a
// save of that copy takes the other copy's value for it; every other key still arrives.
TEST_F(PrefsFolder, AKeyACopyKeepsAsItsOwnIsNotTakenFromTheOtherCopy) {
  FilePreferences a(dir), b(dir);
  a.keepOwn("SelectedLevel");
  a.setInt("SelectedLevel", 3);
  ASSERT_TRUE(a.flush());
  b.setInt("SelectedLevel", 5);
  b.setInt("won", 1);
  ASSERT_TRUE(b.flush());
  a.refresh();
  EXPECT_EQ(a.getInt("SelectedLevel"), 3);
  EXPECT_EQ(a.getInt("won"), 1);
  b.setInt("won", 2);
  ASSERT_TRUE(b.flush());
  a.setInt("sound", 0);
  ASSERT_TRUE(a.flush());
  EXPECT_EQ(a.getInt("SelectedLevel"), 3) << "a's own save took b's choice in";
  EXPECT_EQ(a.getInt("won"), 2);
  EXPECT_EQ(FilePreferences(dir).getInt("SelectedLevel"), 5) << "a never chose again, so b's stored choice stands";

  // A copy that holds no value of its own takes the stored one.
  FilePreferences c(dir);
  c.keepOwn("SelectedPack");
  b.setString("SelectedPack", "medium");
  ASSERT_TRUE(b.flush());
  c.refresh();
  EXPECT_EQ(c.getString("SelectedPack"), "medium");
}

// A change worked out from the whole store (results moved to new numbers) starts from what another
// copy saved since this one read the file, and no copy can save between its read and its write.
TEST_F(PrefsFolder, AnUpdateStartsFromTheFileAsItIsNowAndHoldsTheLockToItsWrite) {
  writeRaw("prefs.json", "{\"count\": 1}\n");
  FilePreferences a(dir), b(dir);
  b.setInt("count", 2);
  ASSERT_TRUE(b.flush());
  bool lockedOut = false;
  EXPECT_TRUE(a.update([&](plat::Preferences& p) {
    lockedOut = !plat::FolderLock(file(FilePreferences::kLockName), 0).held();
    p.setInt("count", p.getInt("count") + 1);
    return true;
  }));
  EXPECT_TRUE(lockedOut) << "another copy could have saved in between";
  EXPECT_EQ(FilePreferences(dir).getInt("count"), 3);

  // A change with nothing worth writing leaves the file as it is.
  const std::string before = readRaw("prefs.json");
  EXPECT_TRUE(a.update([](plat::Preferences& p) {
    p.setInt("count", 0);
    return false;
  }));
  EXPECT_EQ(readRaw("prefs.json"), before);
}

// Copies started together on a new folder: one's first save makes the file while another is reading
// the folder at start. That file is there or not yet, never damaged; taken for damage, the other
// copy's first save was moved aside and its values lost.
TEST_F(PrefsFolder, AFileAnotherCopyMakesWhileThisOneStartsIsNeverTakenForDamage) {
  std::mt19937 rng(22);
  int loaded = 0;
  for (int round = 0; round < 2000; ++round) {
    fs::remove(file("prefs.json"));
    writeRaw("ready", "{\"fromTheOther\": 1}\n");
    const auto at = std::chrono::steady_clock::now() + std::chrono::microseconds(rng() % 120);
    std::thread other([&] {
      while (std::chrono::steady_clock::now() < at) {}
      fs::rename(file("ready"), file("prefs.json"));
    });
    FilePreferences prefs(dir);
    other.join();
    ASSERT_EQ(readRaw("prefs.json"), "{\"fromTheOther\": 1}\n") << "round " << round << ": moved aside";
    ASSERT_TRUE(logLinesAbout("damaged").empty()) << logLinesAbout("damaged").front();
    if (prefs.hasKey("fromTheOther")) ++loaded;
  }
  // Both sides of the race were met, so the moment the file appears fell inside the start.
  EXPECT_GT(loaded, 0);
  EXPECT_LT(loaded, 2000);
}

TEST_F(PrefsFolder, ASaveWithNothingChangedWritesNothing) {
  FilePreferences a(dir);
  a.setInt("k", 1);
  ASSERT_TRUE(a.flush());
  writeRaw("prefs.json", "{\"k\": 2}\n");
  ASSERT_TRUE(a.flush());
  EXPECT_EQ(readRaw("prefs.json"), "{\"k\": 2}\n");
}

// A child process, so its temporaries' names are known before it saves: the parent plants
// something at each of the first ones, and at the older fixed name, then lets it save.
TEST_F(PrefsFolder, WhateverSitsAtTheTemporaryNamesNeverStopsASave) {
  {
    FilePreferences first(dir);
    first.setInt("k", 1);
    ASSERT_TRUE(first.flush());
  }
  writeRaw("outside", "not to be touched");
  int go[2], done[2];
  ASSERT_EQ(::pipe(go), 0);
  ASSERT_EQ(::pipe(done), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    char c = 0;
    if (::read(go[0], &c, 1) != 1) ::_exit(3);
    FilePreferences prefs(dir);
    bool ok = true;
    for (int n = 2; n < 6; ++n) {
      prefs.setInt("k", n);
      ok = prefs.flush() && ok;
    }
    const char answer = ok ? 'y' : 'n';
    ::_exit(::write(done[1], &answer, 1) == 1 ? 0 : 4);
  }
  const std::string stem = file("prefs.json.tmp-" + std::to_string(child) + "-");
  fs::create_directory(stem + "0");
  ASSERT_EQ(::mkfifo((stem + "1").c_str(), 0600), 0);
  fs::create_symlink(file("outside"), stem + "2");
  writeRaw("prefs.json.tmp-" + std::to_string(child) + "-3", "another writer's");
  fs::create_directory(file("prefs.json.tmp"));
  ASSERT_EQ(::write(go[1], "g", 1), 1);
  char answer = 0;
  ASSERT_EQ(::read(done[0], &answer, 1), 1);
  int status = 0;
  ::waitpid(child, &status, 0);
  EXPECT_EQ(answer, 'y') << "a save failed";
  EXPECT_EQ(readRaw("outside"), "not to be touched");
  EXPECT_TRUE(fs::is_directory(stem + "0"));
  EXPECT_TRUE(fs::is_fifo(stem + "1"));
  EXPECT_TRUE(fs::is_symlink(stem + "2"));
  EXPECT_EQ(readRaw("prefs.json.tmp-" + std::to_string(child) + "-3"), "another writer's");
  // Read last: a start tidies the regular file away, as its writer has ended.
  EXPECT_EQ(FilePreferences(dir).getInt("k"), 5);
  for (int fd : {go[0], go[1], done[0], done[1]}) ::close(fd);
}

TEST_F(PrefsFolder, AStartRemovesOnlyTheTemporariesKilledWritersLeft) {
  // A pid that has just ended.
  const pid_t gone = ::fork();
  if (gone == 0) ::_exit(0);
  ::waitpid(gone, nullptr, 0);
  const std::string dead = std::to_string(gone), alive = std::to_string(::getpid());
  writeRaw("outside", "kept");
  struct Entry {
    std::string name;
    enum { File, OldFile, Folder, Link, Fifo } kind;
    bool removed;
  };
  const std::vector<Entry> entries = {
      {"prefs.json.tmp-" + dead + "-0", Entry::File, true},
      {"window.json.tmp-" + dead + "-4", Entry::File, true},
      {"Level_easy_1.json.tmp-" + dead + "-12", Entry::File, true},
      {"prefs.json.tmp", Entry::OldFile, true},
      // A save of a copy running now.
      {"prefs.json.tmp-" + alive + "-7", Entry::File, false},
      // The same pid, given to another process since the writer was killed long ago.
      {"Level_easy_2.json.tmp-" + alive + "-1", Entry::OldFile, true},
      {"prefs.json.tmp-" + dead + "-1", Entry::Folder, false},
      {"prefs.json.tmp-" + dead + "-2", Entry::Link, false},
      {"prefs.json.tmp-" + dead + "-3", Entry::Fifo, false},
      {"notes.tmp-" + dead, Entry::File, false},
      {"prefs.json.tmp-" + dead + "-x", Entry::File, false},
      {".tmp-" + dead + "-1", Entry::File, false},
  };
  for (const auto& e : entries) {
    const std::string path = file(e.name);
    switch (e.kind) {
      case Entry::File:
      case Entry::OldFile:
        writeRaw(e.name, "x");
        break;
      case Entry::Folder:
        fs::create_directory(path);
        break;
      case Entry::Link:
        fs::create_symlink(file("outside"), path);
        break;
      case Entry::Fifo:
        ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
        break;
    }
    if (e.kind == Entry::OldFile) fs::last_write_time(path, fs::file_time_type::clock::now() - std::chrono::hours(2));
  }
  FilePreferences prefs(dir);
  for (const auto& e : entries) {
    std::error_code ec;
    EXPECT_EQ(!fs::exists(fs::symlink_status(file(e.name), ec)), e.removed) << e.name;
  }
  EXPECT_EQ(readRaw("outside"), "kept");
}

TEST_F(PrefsFolder, AHolderThatNeverLetsGoDelaysASaveButDoesNotStopIt) {
  plat::FolderLock stuck(file(FilePreferences::kLockName), 0);
  ASSERT_TRUE(stuck.held());
  FilePreferences prefs(dir);
  prefs.setInt("k", 1);
  EXPECT_TRUE(prefs.flush());
  EXPECT_EQ(FilePreferences(dir).getInt("k"), 1);
  EXPECT_FALSE(fs::exists(file("prefs.json.lock"))) << "the lock is a file of its own";
}

// A copy whose save holds the lock past the wait (a slow disk's sync under load took over two
// seconds) is still at work: a save that went on without the lock then would be replaced by that
// copy's file a moment later, which never had this save's keys.
TEST_F(PrefsFolder, AHolderStillAtWorkPastTheWaitIsWaitedFor) {
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t holder = ::fork();
  ASSERT_GE(holder, 0);
  if (holder == 0) {
    plat::FolderLock lock(file(FilePreferences::kLockName), 0);
    const char held = lock.held() ? 'y' : 'n';
    if (::write(ready[1], &held, 1) != 1) ::_exit(1);
    // Three seconds at work, then its save lands, as the holder's rename would.
    ::usleep(3000 * 1000);
    std::string why;
    ::_exit(plat::replaceFileAtomically(file("prefs.json"), "{\"fromHolder\": 1}\n", why) ? 0 : 1);
  }
  char held = 0;
  ASSERT_EQ(::read(ready[0], &held, 1), 1);
  ASSERT_EQ(held, 'y');
  FilePreferences prefs(dir);
  prefs.setInt("fromWaiter", 1);
  EXPECT_TRUE(prefs.flush());
  int status = 0;
  ::waitpid(holder, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  FilePreferences disk(dir);
  EXPECT_EQ(disk.getInt("fromHolder"), 1);
  EXPECT_EQ(disk.getInt("fromWaiter"), 1) << "the save went on while the holder was still at work";
  ::close(ready[0]);
  ::close(ready[1]);
}

TEST_F(PrefsFolder, ASaveThatCannotReachDiskNamesTheFolderUntilOneDoes) {
  writeRaw("blocker", "a file where the folder should be");
  FilePreferences prefs(file("blocker") + "/sub");
  EXPECT_EQ(prefs.unsavedFolder(), "") << "nothing tried yet";
  prefs.setInt("a", 1);
  EXPECT_FALSE(prefs.flush());
  EXPECT_FALSE(prefs.flush());
  EXPECT_EQ(prefs.unsavedFolder(), file("blocker") + "/sub");
  EXPECT_EQ(logLinesAbout("Preferences").size(), 1u) << "one line for the run, not one per save";
  fs::remove(file("blocker"));
  EXPECT_TRUE(prefs.flush());
  EXPECT_EQ(prefs.unsavedFolder(), "");

  FilePreferences homeless("");
  homeless.setInt("a", 1);
  EXPECT_FALSE(homeless.flush());
  EXPECT_EQ(homeless.unsavedFolder(), "$HOME");
}

// ------------------------------------------------------------------ saves on a thread of their own

// A disk the test lets go of when it chooses: each write is recorded, then waits to be let through.
class HeldDisk {
 public:
  bool write(const PrefsWriter::Job& job) {
    std::unique_lock<std::mutex> g(m_);
    writes_.push_back(job);
    changed_.notify_all();
    changed_.wait(g, [this] { return open_; });
    return !failing_;
  }
  void waitForWrites(std::size_t n) {
    std::unique_lock<std::mutex> g(m_);
    changed_.wait(g, [&] { return writes_.size() >= n; });
  }
  void open(bool failing) {
    std::lock_guard<std::mutex> g(m_);
    open_ = true;
    failing_ = failing;
    changed_.notify_all();
  }
  std::vector<PrefsWriter::Job> writes() {
    std::lock_guard<std::mutex> g(m_);
    return writes_;
  }

 private:
  std::mutex m_;
  std::condition_variable changed_;
  std::vector<PrefsWriter::Job> writes_;
  bool open_ = false, failing_ = false;
};

using Keys = std::map<std::string, std::optional<plat::PrefValue>>;
PrefsWriter::Job saveOf(long long generation, Keys keys, bool cleared = false) {
  PrefsWriter::Job job;
  job.generation = generation;
  job.changes.keys = std::move(keys);
  job.changes.cleared = cleared;
  return job;
}

TEST(PrefsWriterTest, SavesHandedOverDuringAWriteBecomeOneWriteOfTheLatestValues) {
  HeldDisk disk;
  PrefsWriter writer([&](const PrefsWriter::Job& job) { return disk.write(job); });
  ASSERT_TRUE(writer.running());
  writer.post(saveOf(1, {{"a", 1}}));
  disk.waitForWrites(1);
  writer.post(saveOf(2, {{"a", 2}, {"b", 2}}));
  writer.post(saveOf(3, {{"a", 3}, {"c", std::nullopt}}));
  disk.open(false);
  writer.settle();
  const auto writes = disk.writes();
  ASSERT_EQ(writes.size(), 2u);
  EXPECT_EQ(writes[1].generation, 3);
  EXPECT_EQ(writes[1].changes.keys, (Keys{{"a", 3}, {"b", 2}, {"c", std::nullopt}}));
  EXPECT_EQ(writer.written(), 3);
  EXPECT_FALSE(writer.failing());
  // A reset folded over earlier saves drops their keys; a save after it keeps the reset.
  const PrefsWriter::Job reset = PrefsWriter::folded(
      PrefsWriter::folded(saveOf(4, {{"a", 4}}), saveOf(5, {{"b", 5}}, true)), saveOf(6, {{"c", 6}}));
  EXPECT_TRUE(reset.changes.cleared);
  EXPECT_EQ(reset.changes.keys, (Keys{{"b", 5}, {"c", 6}}));
}

TEST(PrefsWriterTest, AFailedSaveIsKeptUnderLaterOnesUntilASaveOrARetryAsksForIt) {
  HeldDisk disk;
  disk.open(true);
  std::optional<PrefsWriter> writer(std::in_place, [&](const PrefsWriter::Job& job) { return disk.write(job); });
  writer->post(saveOf(1, {{"a", 1}}, true));
  writer->settle();
  EXPECT_TRUE(writer->failing());
  EXPECT_EQ(writer->written(), 0);
  EXPECT_EQ(disk.writes().size(), 1u) << "a failed save is not tried again in a loop";
  disk.open(false);
  writer->post(saveOf(2, {{"b", 2}}));
  writer->settle();
  ASSERT_EQ(disk.writes().size(), 2u);
  EXPECT_TRUE(disk.writes()[1].changes.cleared) << "the failed save's reset still comes first";
  EXPECT_EQ(disk.writes()[1].changes.keys, (Keys{{"a", 1}, {"b", 2}}));
  EXPECT_FALSE(writer->failing());
  EXPECT_EQ(writer->written(), 2);

  disk.open(true);
  writer->post(saveOf(3, {{"c", 3}}));
  writer->settle();
  disk.open(false);
  writer->retry();
  writer->settle();
  EXPECT_EQ(writer->written(), 3);
  ASSERT_EQ(disk.writes().size(), 4u);
  EXPECT_EQ(disk.writes()[3].changes.keys, (Keys{{"c", 3}}));
  // Ending the writer writes what was handed to it first.
  writer->post(saveOf(4, {{"d", 4}}));
  writer.reset();
  EXPECT_EQ(disk.writes().size(), 5u);
}

TEST_F(PrefsFolder, WithAWriterASaveNeverWaitsForTheDiskAndReachesItOnceTheLockIsFree) {
  FilePreferences prefs(dir);
  ASSERT_TRUE(prefs.startWriter());
  {
    // Another copy's save holds the lock: the writer waits for it, the caller does not.
    plat::FolderLock other(file(FilePreferences::kLockName), 0);
    ASSERT_TRUE(other.held());
    prefs.setInt("won", 1);
    prefs.setInt("unlocked", 2);
    EXPECT_TRUE(prefs.flush());
    EXPECT_FALSE(fs::exists(file("prefs.json"))) << "the save waited for the disk";
    // The other copy's file arrives meanwhile; a refresh takes it in but keeps what was handed to
    // the writer and is not on disk yet.
    writeRaw("prefs.json", "{\"won\": 0, \"fromOther\": 5}\n");
    prefs.refresh();
    EXPECT_EQ(prefs.getInt("won"), 1);
    EXPECT_EQ(prefs.getInt("fromOther"), 5);
  }
  prefs.waitForSaves();
  FilePreferences disk(dir);
  EXPECT_EQ(disk.getInt("won"), 1);
  EXPECT_EQ(disk.getInt("unlocked"), 2) << "the win's keys reach disk together";
  EXPECT_EQ(disk.getInt("fromOther"), 5) << "written onto the file as it was once the lock came free";

  // A reset handed over stays a reset for a refresh before it is written, and on disk after.
  {
    plat::FolderLock other(file(FilePreferences::kLockName), 0);
    prefs.deleteAll();
    prefs.setInt("afterReset", 1);
    prefs.flush();
    prefs.refresh();
    EXPECT_FALSE(prefs.hasKey("fromOther"));
  }
  prefs.waitForSaves();
  std::vector<std::string> keys;
  for (const auto& [key, value] : FilePreferences(dir).all()) keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<std::string>{"afterReset"}));
}

TEST_F(PrefsFolder, WithAWriterASaveTheDiskRefusedIsKeptAndTheFolderNamedUntilItIsWritten) {
  writeRaw("blocker", "a file where the folder should be");
  const std::string where = file("blocker") + "/sub";
  FilePreferences prefs(where);
  ASSERT_TRUE(prefs.startWriter());
  prefs.setInt("a", 1);
  prefs.flush();
  prefs.waitForSaves();
  EXPECT_EQ(prefs.unsavedFolder(), where);
  EXPECT_FALSE(prefs.flush()) << "nothing new to hand over, and the last save failed";
  prefs.waitForSaves();
  EXPECT_EQ(logLinesAbout("Preferences").size(), 1u) << "one line for the run, not one per try";
  fs::remove(file("blocker"));
  prefs.setInt("b", 2);
  prefs.flush();
  prefs.waitForSaves();
  EXPECT_EQ(prefs.unsavedFolder(), "");
  FilePreferences disk(where);
  EXPECT_EQ(disk.getInt("a"), 1) << "the failed save was written with the next";
  EXPECT_EQ(disk.getInt("b"), 2);
}

// An update holds the folder's lock from its read to its write; with a writer the write happens on
// the writer's thread, which must not wait for the lock its caller holds.
TEST_F(PrefsFolder, WithAWriterAnUpdateIsWrittenUnderItsOwnLockAtOnce) {
  writeRaw("prefs.json", "{\"count\": 1}\n");
  FilePreferences prefs(dir);
  ASSERT_TRUE(prefs.startWriter());
  prefs.setInt("other", 1);
  prefs.flush();
  const auto begin = std::chrono::steady_clock::now();
  EXPECT_TRUE(prefs.update([](plat::Preferences& p) {
    p.setInt("count", p.getInt("count") + 1);
    return true;
  }));
  // The writer's own wait for a lock someone else holds ends after two seconds.
  EXPECT_LT(std::chrono::steady_clock::now() - begin, std::chrono::milliseconds(1500))
      << "the writer waited for the lock";
  FilePreferences disk(dir);
  EXPECT_EQ(disk.getInt("count"), 2) << "on disk when update returns";
  EXPECT_EQ(disk.getInt("other"), 1);
}

}  // namespace
