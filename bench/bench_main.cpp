// The main of every Google Benchmark program here, in place of BENCHMARK_MAIN: the command line is
// read as every other program reads its own (app/CommandLine.h), the library's own options with
// the rest, so a mistake in one of them is named on one line like any other.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/CommandLine.h"

// A program whose benchmarks are named after work done first defines this (editor_bench); it runs
// once the command line is read. Weak: the others leave it undefined, its address null.
extern void registerBenchmarksLate() __attribute__((weak));

int main(int argc, char** argv) {
  const std::string name = std::filesystem::path(argv[0]).filename().string();
  CLI::App app("A Google Benchmark program: measures what its name says (see the README's table).", name);
  // The library's options, read and checked here like any other, then handed on as --NAME=VALUE.
  const auto word = CLI::IsMember({"true", "false"}).description("");
  const auto format = CLI::IsMember({"console", "json", "csv"}).description("");
  struct Passed {
    const char* name;
    const char* type;
    const char* help;
    CLI::Validator check;
  };
  const Passed passed[] = {
      {"--benchmark_filter", "REGEX", "run only the benchmarks whose name matches", CLI::Validator()},
      {"--benchmark_repetitions", "N", "repeat each N times, with mean, median and spread", finiteAtLeast(1)},
      {"--benchmark_min_time", "S", "run each for at least S seconds", finiteAtLeast(0)},
      {"--benchmark_format", "FORMAT", "console, json or csv", format},
      {"--benchmark_out", "FILE", "also write the results to FILE", CLI::Validator()},
      {"--benchmark_out_format", "FORMAT", "console, json or csv", format},
      {"--benchmark_report_aggregates_only", "true|false", "only the aggregates of repetitions", word},
      {"--benchmark_display_aggregates_only", "true|false", "only the aggregates on the console", word},
      {"--benchmark_counters_tabular", "true|false", "counters as table columns", word},
      {"--benchmark_time_unit", "UNIT", "ns, us, ms or s", CLI::IsMember({"ns", "us", "ms", "s"}).description("")},
  };
  std::vector<std::string> values(std::size(passed));
  std::vector<CLI::Option*> options;
  for (std::size_t i = 0; i < std::size(passed); ++i)
    options.push_back(
        app.add_option(passed[i].name, values[i], passed[i].help)->type_name(passed[i].type)->check(passed[i].check));
  bool list = false;
  app.add_flag("--benchmark_list_tests", list, "list the benchmarks, run none");
  if (auto status = readCommandLine(app, argc, argv)) return *status;

  std::vector<std::string> words{argv[0]};
  for (std::size_t i = 0; i < options.size(); ++i)
    if (options[i]->count() > 0) words.push_back(std::string(passed[i].name) + "=" + values[i]);
  if (list) words.push_back("--benchmark_list_tests=true");
  std::vector<char*> args;
  for (std::string& w : words) args.push_back(w.data());
  int count = static_cast<int>(args.size());
  args.push_back(nullptr);
  benchmark::Initialize(&count, args.data());
  if (registerBenchmarksLate) registerBenchmarksLate();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
