// Every program the build makes (the game, tools/, bench/) answers its command line the same way:
// --help prints the usage and exits 0; a stray option or a missing or malformed value prints one
// line naming it and exits 2. Each run is a process group of its own, killed after a few seconds,
// so a program that hangs or starts copies of itself fails here instead of filling the machine.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace {

using Clock = std::chrono::steady_clock;

struct Outcome {
  int status = -1;        // exit status, -1 when killed or ended by a signal
  bool hung = false;      // still running at the deadline
  bool leftover = false;  // something of its process group outlived it
  std::string out, err;
};

std::string readAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Group members that outlived the program: waits a moment for any that are just ending.
bool groupStillAlive(pid_t group) {
  const auto until = Clock::now() + std::chrono::milliseconds(500);
  while (::kill(-group, 0) == 0) {
    if (Clock::now() > until) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

Outcome runAlone(const std::string& program, const std::vector<std::string>& args, std::chrono::seconds limit) {
  const std::string base = ::testing::TempDir() + "programs_test_" + std::to_string(::getpid());
  const std::string outPath = base + ".out", errPath = base + ".err";
  std::vector<char*> argv{const_cast<char*>(program.c_str())};
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::setpgid(0, 0);
    const int out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (out < 0 || err < 0) ::_exit(126);
    ::dup2(out, 1);
    ::dup2(err, 2);
    ::execv(program.c_str(), argv.data());
    ::_exit(127);
  }
  Outcome o;
  if (pid < 0) return o;
  // Set from both sides, so the group exists whichever of parent and child runs first.
  ::setpgid(pid, pid);
  int status = 0;
  const auto deadline = Clock::now() + limit;
  while (::waitpid(pid, &status, WNOHANG) == 0) {
    if (Clock::now() > deadline) {
      o.hung = true;
      ::kill(-pid, SIGKILL);
      ::waitpid(pid, &status, 0);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  if (!o.hung && WIFEXITED(status)) o.status = WEXITSTATUS(status);
  o.leftover = groupStillAlive(pid);
  if (o.leftover) ::kill(-pid, SIGKILL);
  o.out = readAll(outPath);
  o.err = readAll(errPath);
  std::remove(outPath.c_str());
  std::remove(errPath.c_str());
  return o;
}

// The programs the build made, one path a line (written by the top-level CMakeLists.txt).
std::vector<std::string> programs() {
  std::vector<std::string> list;
  std::ifstream in(PELLWAY_BINARY_DIR "/programs.txt");
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) list.push_back(line);
  return list;
}

std::string nameOf(const std::string& path) { return path.substr(path.rfind('/') + 1); }

std::string programNamed(const std::string& name) {
  for (const std::string& p : programs())
    if (nameOf(p) == name) return p;
  return {};
}

// A mistake: status 2 and one line on stderr that names the word, nothing on stdout.
void expectMistake(const std::string& program, const std::vector<std::string>& args, const std::string& named) {
  const Outcome o = runAlone(program, args, std::chrono::seconds(10));
  EXPECT_FALSE(o.hung) << "still running after 10 s";
  EXPECT_FALSE(o.leftover) << "left a process of its group running";
  EXPECT_EQ(o.status, 2);
  EXPECT_EQ(o.out, "");
  ASSERT_FALSE(o.err.empty()) << "said nothing";
  EXPECT_EQ(o.err.find('\n'), o.err.size() - 1) << "one line, not:\n" << o.err;
  EXPECT_NE(o.err.find(named), std::string::npos) << "does not name " << named << ":\n" << o.err;
}

TEST(Programs, EveryOneAnswersHelpAndAStrayOption) {
  const std::vector<std::string> list = programs();
  for (const char* expected : {"pellway-tubes", "pellway-solve", "pellway-generate", "pellway-gen-sprites"})
    ASSERT_FALSE(programNamed(expected).empty()) << expected << " missing from " << PELLWAY_BINARY_DIR "/programs.txt";
  for (const std::string& program : list) {
    SCOPED_TRACE(nameOf(program));
    const Outcome help = runAlone(program, {"--help"}, std::chrono::seconds(10));
    EXPECT_FALSE(help.hung) << "--help still running after 10 s";
    EXPECT_FALSE(help.leftover) << "--help left a process of its group running";
    EXPECT_EQ(help.status, 0) << help.err;
    EXPECT_NE(help.out.find("Usage: " + nameOf(program)), std::string::npos) << "no usage on stdout:\n" << help.out;
    EXPECT_NE(help.out.find("--help"), std::string::npos) << help.out;
    SCOPED_TRACE("a stray option");
    expectMistake(program, {"--no-such-option"}, "--no-such-option");
  }
}

// Values: missing, of the wrong kind, out of range; one program of each kind of reader.
TEST(Programs, NameTheOptionWhoseValueIsMissingOrMalformed) {
  struct Case {
    const char* program;
    std::vector<std::string> args;
    const char* named;
  };
  const std::vector<Case> cases = {
      {"pellway-tubes", {"--frames"}, "--frames"},
      {"pellway-tubes", {"--screen", "wide"}, "--screen"},
      {"pellway-tubes", {"--ad-delay", "60001"}, "--ad-delay"},
      {"pellway-solve", {"--jobs", "0", "x.json"}, "--jobs"},
      {"pellway-solve", {"--max-seconds", "soon", "x.json"}, "--max-seconds"},
      {"pellway-solve", {}, "FILE"},
      {"pellway-generate", {"--pack", "nosuchpack", "--seed", "1", "--count", "1"}, "--pack"},
      {"pellway-generate", {"--daily", "2026-13-40"}, "--daily"},
      {"pellway-generate", {"--pack", "easy", "--seed", "1"}, "--count"},
      {"pellway-level-table", {"--scores", "s.json"}, "--difficulty"},
      {"pellway-gen-sprites", {"--icons", "folder"}, "--icons"},
      {"frame_pacing", {"--scenario", "elsewhere"}, "--scenario"},
      {"frame_pacing", {"--level", "two"}, "--level"},
      {"solver_bench", {"--benchmark_repetitions=many"}, "--benchmark_repetitions"},
      {"solver_bench", {"--benchmark_format", "xml"}, "--benchmark_format"},
  };
  for (const Case& c : cases) {
    const std::string program = programNamed(c.program);
    if (program.empty()) continue;  // a tree without benchmarks
    std::string line = c.program;
    for (const std::string& a : c.args) line += " " + a;
    SCOPED_TRACE(line);
    expectMistake(program, c.args, c.named);
  }
}

}  // namespace
