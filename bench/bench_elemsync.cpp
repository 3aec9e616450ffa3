// The updater on today's scale: a master of 30,000 sets (today's full public catalogue is about
// that size), a 250-set element-set file, 100 archived satellites. The master is made from the
// kit's sample sets (shared/tests/data) under the numbers 00001 to 30000, checksums worked out
// again. Files live in a scratch directory under $ELEMSYNC_BENCH_DIR (default /tmp); on a disk the
// figures include the fsync of every file written (101 here), on tmpfs (/dev/shm) they do not.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "elemsync/elemsync.hpp"
#include "elemsync/master.hpp"
#include "platform/platform.hpp"

namespace {

namespace fs = std::filesystem;

constexpr int kMasterSets = 30000;
constexpr int kLocalSets = 250;
constexpr int kArchived = 100;

struct Set {
  std::string name, line1, line2;
};

std::string WithChecksum(std::string line) {
  int sum = 0;
  for (int i = 0; i < 68; ++i) {
    if (line[i] >= '0' && line[i] <= '9') sum += line[i] - '0';
    if (line[i] == '-') sum += 1;
  }
  line[68] = static_cast<char>('0' + sum % 10);
  return line;
}

std::vector<Set> SampleSets() {
  std::vector<Set> sets;
  for (const char* name : {"amateur.tle", "weather.tle", "geo.tle", "misc.tle"}) {
    std::ifstream in(std::string(ORBKIT_SOURCE_DIR) + "/shared/tests/data/" + name);
    std::string n, l1, l2;
    auto trim = [](std::string& s) {
      if (!s.empty() && s.back() == '\r') s.pop_back();
    };
    while (std::getline(in, n) && std::getline(in, l1) && std::getline(in, l2)) {
      trim(n), trim(l1), trim(l2);
      sets.push_back({n, l1, l2});
    }
  }
  return sets;
}

std::string Number(int i) {
  char text[8];
  std::snprintf(text, sizeof text, "%05d", i);
  return text;
}

// The scratch directory with ELEMSYNC.CFG, ELEMSYNC.CAT, DATA\MASTER.TXT and DATA\LOCAL.TLE.
struct Workspace {
  fs::path dir;
  std::string local;

  Workspace() {
    const char* base = std::getenv("ELEMSYNC_BENCH_DIR");
    dir = fs::path(base ? base : "/tmp") / ("bench_elemsync_" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "DATA");
    const std::vector<Set> samples = SampleSets();
    std::string master, catalogue;
    for (int i = 1; i <= kMasterSets; ++i) {
      Set s = samples[i % samples.size()];
      s.line1 = WithChecksum(s.line1.replace(2, 5, Number(i)));
      s.line2 = WithChecksum(s.line2.replace(2, 5, Number(i)));
      master += s.name + "\r\n" + s.line1 + "\r\n" + s.line2 + "\r\n";
      if (i % (kMasterSets / kLocalSets) == 0) {  // an older state: element set number 998
        local += s.name + "\r\n" + WithChecksum(s.line1.replace(65, 3, "998")) + "\r\n" + s.line2 +
                 "\r\n";
      }
      if (i % (kMasterSets / kArchived) == 0) catalogue += Number(i) + "\r\n";
    }
    Write("DATA/MASTER.TXT", master);
    Write("ELEMSYNC.CAT", catalogue);
    Write("ELEMSYNC.CFG", "\r\nDATA\\\r\nMASTER.TXT\r\n0\r\nN\r\nN\r\nN\r\n3\r\n");
    Reset();
  }
  ~Workspace() { fs::remove_all(dir); }

  void Write(const std::string& name, const std::string& bytes) const {
    std::ofstream(dir / name, std::ios::binary) << bytes;
  }
  // Puts the local file back and removes the archives, so every run does the whole job.
  void Reset() const {
    for (const auto& entry : fs::directory_iterator(dir / "DATA")) {
      const std::string name = entry.path().filename();
      if (name.rfind("SAT", 0) == 0 || name == "LOCAL.BAK") fs::remove(entry.path());
    }
    Write("DATA/LOCAL.TLE", local);
  }
};

// Title, configuration and master (30,000 sets read and indexed), the list, the update of the
// 250-set file (every set replaced) with its backup, and 100 archives created.
void BM_WholeRun(benchmark::State& state) {
  Workspace w;
  const fs::path saved = fs::current_path();
  fs::current_path(w.dir);
  for (auto _ : state) {
    state.PauseTiming();
    w.Reset();
    auto p = platform::Platform::Headless({.keys = "<Enter> A <Enter>"});
    state.ResumeTiming();
    const int code = elemsync::Run(*p);
    if (code != 0) state.SkipWithError("run failed");
  }
  int archives = 0;
  for (const auto& entry : fs::directory_iterator("DATA")) {
    archives += entry.path().filename().string().rfind("SAT", 0) == 0;
  }
  if (archives != kArchived || !fs::exists("DATA/LOCAL.BAK")) state.SkipWithError("work not done");
  fs::current_path(saved);
}
BENCHMARK(BM_WholeRun)->Unit(benchmark::kMillisecond);

// Reading the 30,000-set master and indexing it by satellite number.
void BM_ReadMaster(benchmark::State& state) {
  Workspace w;
  platform::FileSystem files;
  const std::string path = (w.dir / "DATA" / "MASTER.TXT").string();
  for (auto _ : state) {
    platform::TextReader reader(files, path);
    const int header = elemsync::CountHeaderLines(reader, 3).value_or(0);
    reader.Open(files, path);
    elemsync::MasterFile master;
    elemsync::ReadMasterSets(reader, header, master);
    benchmark::DoNotOptimize(master.sets.data());
  }
}
BENCHMARK(BM_ReadMaster)->Unit(benchmark::kMillisecond);

}  // namespace
