// The preferences file under stress: a writer killed mid-flush, damaged files at start, and the
// typed store surviving a round trip through disk.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include <gtest/gtest.h>

#include "platform/FilePreferences.h"
#include "platform/Log.h"

namespace fs = std::filesystem;
using plat::EngineLog;
using plat::FilePreferences;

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

TEST_F(PrefsFolder, WriterKilledAtRandomMomentsAlwaysLeavesOldOrNewValues) {
  {
    // Generation 0 has to be on disk before the first fork, because the writer continues from the
    // generation it loads and so starts at 1.
    FilePreferences first(dir);
    writeGeneration(first, 0);
    ASSERT_TRUE(first.flush());
  }
  // The fixed seed repeats the same counts and delays on each run, though where a kill lands
  // inside a flush still depends on timing.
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
      for (int g = generationOf(prefs) + 1;; ++g) {
        writeGeneration(prefs, g);
        // _exit skips destructors and exit handlers, so the child does not run the cleanup it
        // inherited from the test process.
        if (!prefs.flush()) ::_exit(3);
        // Sent only after flush() returned true, so a number in the pipe proves that generation
        // was completed. A write this small is atomic on a pipe, so the parent cannot read half a
        // number.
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
    // Each read blocks until the next report. If the writer exits early, the read returns 0 and
    // the assertion fails instead of hanging, which relies on the parent having closed its own
    // write end.
    for (int n = 0; n < completeFirst; ++n)
      ASSERT_EQ(::read(fds[0], &acked, sizeof acked), static_cast<ssize_t>(sizeof acked));
    ::usleep(std::uniform_int_distribution<int>(0, 3000)(rng));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    // The child has been reaped and its pid may be reused, so the guard must no longer signal it.
    guard.pid = 0;
    ASSERT_TRUE(WIFSIGNALED(status)) << "writer stopped by itself, status " << status;
    // Reports still buffered in the pipe outlive the writer. Draining them to end of file makes
    // acked the last completed flush and not merely the last one waited for.
    int g = 0;
    while (::read(fds[0], &g, sizeof g) == static_cast<ssize_t>(sizeof g)) acked = g;
    ::close(fds[0]);

    // Cleared so that the check for silence below covers this load alone. Without that check, an
    // older generation recovered from the backup could pass for a normal load.
    EngineLog::clear();
    FilePreferences loaded(dir);
    const int found = generationOf(loaded);
    // The last acknowledged flush, or the one the writer was in when it died (renamed but not yet told).
    EXPECT_TRUE(found == acked || found == acked + 1)
        << "round " << round << ": file holds generation " << found << ", last completed " << acked;
    EXPECT_TRUE(logLinesAbout("Preferences").empty()) << "round " << round << " needed a recovery";
    onDisk = found;
  }
}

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

// The NUL cases build std::string by length, since a plain literal would end at its first NUL.
// "nul_tail" is a complete object followed by eight NULs and must still be reported as NUL, while
// "array" parses as JSON and is refused only for not being an object.
INSTANTIATE_TEST_SUITE_P(
    Kinds, DamagedFile,
    ::testing::Values(DamagedCase{"empty", "", "empty"},
                      DamagedCase{"blank", " \n\t", "empty"},
                      DamagedCase{"nul_bytes", std::string(64, '\0'), "NUL"},
                      DamagedCase{"nul_tail", std::string("{\"a\": 1}") + std::string(8, '\0'), "NUL"},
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

}  // namespace
