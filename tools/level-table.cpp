// pellway-level-table: reads the shipped packs, checks every level, and writes what is measured:
// the pack counts header the scene data includes, and the designers' table of the packs, printed
// and, with --doc, put between the level-table markers of a Markdown file (the README).
#include <sched.h>
#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <optional>
#include <span>
#include <sstream>
#include <string>
#include <thread>

#include "app/CommandLine.h"
#include "core/rules/TileCatalogueFlags.h"
#include "core/solver/Difficulty.h"
#include "core/solver/DifficultyRecord.h"
#include "core/solver/Generator.h"
#include "core/model/LevelNames.h"
#include "core/solver/LevelFiles.h"
#include "platform/TextFile.h"

namespace {

// Both markers are searched for as exact text, so changing either string means changing it in the
// Markdown file as well. As HTML comments they do not show when the page is rendered.
constexpr const char* kBegin = "<!-- level-table:begin -->";
constexpr const char* kEnd = "<!-- level-table:end -->";

// One line of the table, filled by the loop over packs in main. A pack with no readable level
// keeps zeros for its sizes and optima.
struct PackRow {
  std::string name;
  int levels = 0;
  int minSize = 0;
  int maxSize = 0;
  int minOptimum = 0;
  int maxOptimum = 0;
  double medianOptimum = 0;
  int withBoosters = 0;
  int failures = 0;
  double checkSeconds = 0;
  // This and `maxStates` are maxima over the pack's levels, not sums, and each is taken by itself,
  // so the two may come from different levels.
  std::size_t peakSearchBytes = 0;
  std::size_t maxStates = 0;
  // With --difficulty: medians of the score and of the ways in, and the mean trap share.
  double medianScore = 0;
  double medianFirstSlides = 0;
  // A fraction, multiplied by 100 only when the table is printed: 0.25 appears as 25 %.
  double meanTrapShare = 0;
};

// Takes a copy because it has to sort. {4, 1, 3} gives 3, {4, 1, 3, 2} gives (2 + 3) / 2 = 2.5,
// and an empty list gives 0 instead of reading past its end.
double median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const std::size_t m = v.size() / 2;
  return v.size() % 2 ? v[m] : (v[m - 1] + v[m]) / 2.0;
}

// A pack named "abc" becomes kAbcLevels. The rest of the name is used unchanged, so it may hold
// only characters allowed in a C++ identifier. The cast to unsigned char is needed because toupper
// is undefined for negative values.
std::string constantName(const std::string& pack) {
  std::string n = pack;
  n[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(n[0])));
  return "k" + n + "Levels";
}

// fmt(2.5, 2) gives "2.50". snprintf cuts a result too long for the buffer instead of writing past
// it.
std::string fmt(double v, int decimals) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
  return buf;
}

// The table lives inside prose written by hand: without both markers, in order and once each, there
// is no telling where it belongs, and guessing (appending, say) would leave a second, stale copy.
std::string markerProblem(const std::string& path, const std::optional<std::string>& text) {
  if (!text) return "cannot read " + path;
  const auto b = text->find(kBegin);
  const auto e = text->find(kEnd);
  // The second searches start one character after the first hit, so they find only a further copy.
  // An end marker that stands before the begin marker is refused too, since the length computed in
  // replaceBetweenMarkers would then be wrong.
  if (b == std::string::npos || e == std::string::npos || e < b || text->find(kBegin, b + 1) != std::string::npos ||
      text->find(kEnd, e + 1) != std::string::npos) {
    return path + " needs one " + kBegin + " line and, after it, one " + kEnd + " line";
  }
  return "";
}

// Returns the problem as text, or an empty string on success. The markers are checked again
// although main did so at the start, because the file is read afresh here and may have changed
// while the levels were being checked.
std::string replaceBetweenMarkers(const std::string& path, const std::string& body) {
  const auto read = plat::readTextFile(path);
  if (std::string problem = markerProblem(path, read); !problem.empty()) return problem;
  std::string text = *read;
  const auto b = text.find(kBegin);
  const auto e = text.find(kEnd);
  // The replaced stretch includes both markers, which are put back so that the next run finds
  // them. With the begin marker at 100 and the 24-character end marker at 400, 324 characters are
  // replaced. No newline is added before the end marker, so `body` must end with one.
  text.replace(b, e + std::string(kEnd).size() - b, std::string(kBegin) + "\n" + body + kEnd);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  return out ? "" : "cannot write " + path;
}

// CPUs this process may run on: under `taskset -c 0,1` that is 2 whatever the machine has, which is
// the figure that matters for the timings.
int usableCpus() {
  // Process id 0 means the caller. If the call fails, for instance because the kernel's CPU mask
  // is larger than this set, the hardware count stands in, and that may be 0 when unknown.
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) == 0) return CPU_COUNT(&set);
  return static_cast<int>(std::thread::hardware_concurrency());
}

// GCC and Clang define __OPTIMIZE__ when optimisation is on. The text goes into the last sentence
// under the table, so that timings are read with the build in mind.
constexpr const char* kBuildKind =
#if defined(__OPTIMIZE__)
    "an optimised build";
#else
    "an unoptimised build (the timings say little)";
#endif

}  // namespace

int main(int argc, char** argv) {
  std::string assets = assetsDirectory(PELLWAY_SOURCE_ASSETS);
  std::string countsPath;
  std::string docPath;
  std::string scoresPath;
  int jobs = 2;
  bool difficulty = false;
  CLI::App app(
      "Reads the shipped packs, checks every level, and writes what is measured: the pack counts\n"
      "header and the designers' table of the packs, printed and, with --doc, put between the\n"
      "level-table markers of a Markdown file.",
      "pellway-level-table");
  app.add_option("--assets", assets, "assets folder (default the source tree's)")->type_name("DIR");
  app.add_option("--counts", countsPath, "write the counts as JSON")->type_name("FILE");
  app.add_option("--doc", docPath, "rewrite the table between the markers of this Markdown file")->type_name("FILE");
  app.add_option("--jobs", jobs, "levels searched at once")->type_name("N")->check(finiteAtLeast(1));
  CLI::Option* difficultyFlag = app.add_flag("--difficulty", difficulty, "measure every level's difficulty score");
  // The scores come from the difficulty measurement, so without --difficulty there would be
  // nothing to record.
  app.add_option("--scores", scoresPath, "record the scores with a hash of each file")
      ->type_name("FILE")
      ->needs(difficultyFlag);
  if (auto status = readCommandLine(app, argc, argv)) return *status;
  // Refused before the check runs and before the counts are written, so a wrong path changes nothing.
  if (!docPath.empty()) {
    if (const std::string problem = markerProblem(docPath, plat::readTextFile(docPath)); !problem.empty()) {
      std::cerr << "pellway-level-table: " << problem << "\n";
      return 2;
    }
  }
  const auto flags = loadTileCatalogue(assets + "/tiles.json");
  if (!flags) {
    std::cerr << "pellway-level-table: cannot read " << assets << "/tiles.json\n";
    return 2;
  }

  SolverLimits limits;
  // The limit applies to one search, and up to `jobs` of them run at once, so each gets an equal
  // part: with 4 jobs, a quarter. The check on --jobs keeps the divisor at 1 or more. The
  // difficulty measurement and the single timed search use the same reduced limit.
  limits.maxMemoryBytes /= static_cast<std::size_t>(jobs);
  std::vector<PackRow> rows;
  int failures = 0;
  std::string hardestFile;
  std::size_t hardestStates = 0;
  // This clock runs over the whole loop, including the difficulty measurement. That part is summed
  // in `difficultySeconds` and subtracted afterwards, which leaves the time for checking.
  const auto allBegan = std::chrono::steady_clock::now();
  double difficultySeconds = 0;
  std::vector<RecordedLevel> record;
  for (const PackSettings& pack : shippedPacks()) {
    PackRow row;
    row.name = pack.name;
    const auto files = packLevelPaths(assets, pack.name);
    const auto began = std::chrono::steady_clock::now();
    const auto results = checkFiles(files, flags->flags, limits, jobs);
    row.checkSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    row.levels = static_cast<int>(results.size());
    std::vector<int> optima;
    for (const FileCheck& r : results) {
      // A failed level is reported but not dropped: it still counts towards the pack's levels and
      // largest search, and, if it could be read, towards the sizes and optima.
      if (!r.check.ok) {
        ++row.failures;
        std::cerr << r.file << ": " << r.check.problem << "\n";
      }
      row.peakSearchBytes = std::max(row.peakSearchBytes, r.check.result.peakBytes);
      row.maxStates = std::max(row.maxStates, r.check.result.states);
      // The comparison is strict, so the first of several equal searches is kept, across all
      // packs.
      if (r.check.result.states > hardestStates) {
        hardestStates = r.check.result.states;
        hardestFile = r.file;
      }
      // Without level data there is no size, optimum or solution to read. The steps above need
      // only the check's result, so they come before this test.
      if (!r.level) continue;
      const int n = r.level->LevelGrid;
      // 0 stands for "no size yet"; without that case the minimum would stay at 0.
      row.minSize = row.minSize == 0 ? n : std::min(row.minSize, n);
      row.maxSize = std::max(row.maxSize, n);
      optima.push_back(r.level->optimumMoves);
      bool booster = false;
      // Only the odd places of Solution are read as tile ids, so six entries give places 1, 3 and
      // 5. An id of 0 or less, or one beyond the catalogue, is skipped before it is used as an
      // index.
      for (std::size_t k = 1; k < r.level->Solution.size(); k += 2) {
        const int id = r.level->Solution[k];
        if (id > 0 && static_cast<std::size_t>(id) < flags->flags.size()) {
          const TileFlags& f = flags->flags[static_cast<std::size_t>(id)];
          // An accelero tile that is also a start tile does not count as a booster. One match is
          // enough, and the level is counted once however many it has.
          booster = booster || (f.isAccelero && !f.isStart);
        }
      }
      row.withBoosters += booster ? 1 : 0;
    }
    if (difficulty) {
      const auto measureBegan = std::chrono::steady_clock::now();
      std::vector<double> scores, firsts;
      double traps = 0;
      std::vector<std::optional<LevelData>> levels;
      // Unreadable levels go in as empty entries instead of being skipped, so that index i means
      // the same level in `levels`, `results` and `measured`.
      for (const FileCheck& r : results) levels.push_back(r.level);
      const auto measured = measureEach(levels, flags->flags, limits, jobs);
      for (std::size_t i = 0; i < measured.size(); ++i) {
        const auto& d = measured[i];
        if (!d) {
          // A level the record would leave out could never be checked for its place.
          if (!scoresPath.empty()) {
            ++row.failures;
            std::cerr << results[i].file << ": the difficulty could not be measured\n";
          }
          continue;
        }
        // The level number is the place in the file list plus one. levels[i] is dereferenced
        // without a test, which relies on measureEach giving no measurement for an empty entry.
        // The hash is taken from the file's text, so it ties the score to that content.
        record.push_back({pack.name,
                          static_cast<int>(i) + 1,
                          {levels[i]->LevelGrid, d->score, levels[i]->optimumMoves},
                          levelFileHash(plat::readTextFile(results[i].file).value_or(""))});
        scores.push_back(d->score);
        firsts.push_back(d->optimalFirstSlides);
        traps += d->trapShare;
      }
      row.medianScore = median(scores);
      row.medianFirstSlides = median(firsts);
      // The mean is taken over the measured levels only, and the test avoids dividing by zero when
      // there are none.
      row.meanTrapShare = scores.empty() ? 0 : traps / static_cast<double>(scores.size());
      difficultySeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - measureBegan).count();
    }
    // Once sorted, the list gives minimum, maximum and median by position. Dividing by 2.0 keeps
    // the half: optima 4 and 7 give 5.5, where integer division would give 5.
    std::sort(optima.begin(), optima.end());
    if (!optima.empty()) {
      row.minOptimum = optima.front();
      row.maxOptimum = optima.back();
      const std::size_t m = optima.size() / 2;
      row.medianOptimum = optima.size() % 2 ? optima[m] : (optima[m - 1] + optima[m]) / 2.0;
    }
    failures += row.failures;
    rows.push_back(row);
  }
  const double totalSeconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - allBegan).count() - difficultySeconds;
  // Search speed on the level with the largest search, timed alone on one thread.
  std::string hardestName;
  double statesPerSecond = 0;
  if (!hardestFile.empty()) {
    if (const auto level = levelDataFromJson(plat::readTextFile(hardestFile).value_or(""))) {
      // During the check several searches may share the processor, so their times would not show
      // the speed of one. The level is read from its file again because the pack's results are
      // gone by now. A time of 0 gives a speed of 0 instead of a division by zero.
      const SolveResult r = solveLevel(*level, flags->flags, limits);
      statesPerSecond = r.seconds > 0 ? static_cast<double>(r.states) / r.seconds : 0;
      // Keeps what follows the last slash. Without a slash rfind returns npos, and adding 1 wraps
      // to 0, so the whole name is kept.
      hardestName = hardestFile.substr(hardestFile.rfind('/') + 1);
    }
  }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  // Linux gives ru_maxrss in KiB, hence one division for MiB. It is the peak of the whole process
  // so far, so it also covers the difficulty measurement and the timed search above.
  const double peakMiB = static_cast<double>(usage.ru_maxrss) / 1024.0;

  std::ostringstream table;
  // The heading, the rule under it and each row must have the same number of columns: 9, or 12
  // with --difficulty. A new column has to be added in all three places, or the Markdown table
  // breaks.
  table << "| Pack | Levels | Boards | Optimum range | Median optimum | Levels with boosters | Band |"
        << (difficulty ? " Median difficulty | Median ways in | Trap share |" : "")
        << " Check time | Largest search |\n"
        << "|---|---|---|---|---|---|---|" << (difficulty ? "---|---|---|" : "") << "---|---|\n";
  int total = 0;
  for (const PackRow& r : rows) {
    // The band comes from the pack's settings, while the optimum range beside it was measured from
    // the files, so the two can be compared in one row.
    const PackSettings* settings = findPack(r.name);
    total += r.levels;
    table << "| " << r.name << " | " << r.levels << " | " << r.minSize << "x" << r.minSize;
    if (r.maxSize != r.minSize) table << " to " << r.maxSize << "x" << r.maxSize;
    table << " | " << r.minOptimum << " to " << r.maxOptimum << " | " << fmt(r.medianOptimum, 1) << " | "
          << r.withBoosters << " | " << settings->minOptimum << " to " << settings->maxOptimum << " | ";
    if (difficulty)
      table << fmt(r.medianScore, 1) << " | " << fmt(r.medianFirstSlides, 1) << " | " << fmt(100 * r.meanTrapShare, 0)
            << " % | ";
    table << fmt(r.checkSeconds, 2) << " s | " << r.maxStates << " states, "
          << fmt(static_cast<double>(r.peakSearchBytes) / (1 << 20), 1) << " MiB |\n";
  }
  // The text must end with a newline, because replaceBetweenMarkers puts the end marker straight
  // after it.
  table << "\nChecking all " << total << " levels with " << jobs << " threads took " << fmt(totalSeconds, 2)
        << " s; the checking process peaked at " << fmt(peakMiB, 1) << " MiB resident"
        << (failures ? " (" + std::to_string(failures) + " levels FAILED the check)" : "") << ".\n"
        << (difficulty ? "Measuring the difficulty took a further " + fmt(difficultySeconds, 2) + " s.\n" : "")
        << "The largest search, " << hardestName << " (" << hardestStates << " states), runs at "
        << fmt(statesPerSecond / 1e6, 2) << " million states per second on one thread.\n"
        << "Measured with " << kBuildKind << " on " << usableCpus() << " usable CPUs ("
        << std::thread::hardware_concurrency() << " hardware threads in the machine).\n";
  // Printed before any file is written, so the measurements are not lost if a write fails.
  std::cout << table.str();

  if (!countsPath.empty()) {
    std::ofstream out(countsPath, std::ios::binary | std::ios::trunc);
    out << "// Level counts of the shipped packs, written by pellway-level-table from assets/Levels.\n"
           "// Regenerate it after changing a pack instead of editing it.\n"
           "#pragma once\n\n";
    // A pack without levels still gets its constant, with the value 0, so code that names it goes
    // on compiling.
    for (const PackRow& r : rows) out << "inline constexpr int " << constantName(r.name) << " = " << r.levels << ";\n";
    if (!out) {
      std::cerr << "pellway-level-table: cannot write " << countsPath << "\n";
      return 1;
    }
  }
  if (!scoresPath.empty()) {
    std::ofstream out(scoresPath, std::ios::binary | std::ios::trunc);
    out << writeDifficultyRecord(record);
    if (!out) {
      std::cerr << "pellway-level-table: cannot write " << scoresPath << "\n";
      return 1;
    }
  }
  if (!docPath.empty()) {
    // The document comes last, so a problem here leaves the counts and scores already written. It
    // receives the same text that was printed.
    if (const std::string problem = replaceBetweenMarkers(docPath, table.str()); !problem.empty()) {
      std::cerr << "pellway-level-table: " << problem << "\n";
      return 1;
    }
  }
  // Failed levels do not hold back the table or the files. They show in the messages, in the
  // sentence under the table and in this exit code.
  return failures == 0 ? 0 : 1;
}
