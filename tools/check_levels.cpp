// vantrelo-check: proves layouts winnable, stores their plans and writes the per-world table.
//
//   vantrelo-check [--jobs N] [--seeds 1,2,3,4,5] [--budget SECONDS] [--write-plans]
//                  [--table FILE.md] LAYOUT.json|FOLDER...
//
// A folder stands for every *.json layout in it. Exit code 0 when every layout is proven, 1 when
// any is rejected, 2 for bad arguments.
#include <sys/select.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "app/LevelPlan.h"
#include "tools/LevelChecker.h"

namespace fs = std::filesystem;

// Reads the arguments into settings and a list of layouts, forks workers that check the layouts
// and send each report back through a pipe, then collects, counts and tabulates the reports. The
// parent runs no check itself: it only waits on the pipes, so whatever a worker learns must be in
// its JSON line to reach the summary, the table or the exit code.
int main(int argc, char** argv) {
  tools::LevelChecker::Settings settings;
  bool writePlans = false;
  std::string table;
  std::vector<fs::path> layouts;
  auto bad = [](const std::string& why) {
    std::fprintf(stderr, "vantrelo-check: %s\n", why.c_str());
    return 2;
  };
  try {
    for (int i = 1; i < argc; ++i) {
      std::string a = argv[i];
      // Takes the argument after an option and moves i past it, so the loop does not read the
      // value as a layout. A missing value throws, and the catch below turns that into exit code
      // 2.
      auto value = [&]() -> std::string {
        if (i + 1 >= argc) throw std::invalid_argument(a + " needs a value");
        return argv[++i];
      };
      if (a == "--jobs") {
        settings.jobs = std::stoi(value());
      } else if (a == "--budget") {
        settings.budgetSeconds = std::stod(value());
      } else if (a == "--seeds") {
        // The given list replaces the default seeds, and its first number becomes the one
        // searched.
        settings.seeds.clear();
        std::string list = value();
        // With "1,2" the cuts are at 1 and at the end, 3; at then becomes 4 and the loop stops. An
        // empty piece, as after the comma in "1,", makes stoul throw and ends in a bad argument.
        for (size_t at = 0; at <= list.size();) {
          size_t comma = std::min(list.find(',', at), list.size());
          settings.seeds.push_back(static_cast<unsigned>(std::stoul(list.substr(at, comma - at))));
          at = comma + 1;
        }
      } else if (a == "--write-plans") {
        writePlans = true;
      } else if (a == "--table") {
        table = value();
      } else if (a == "--help") {
        std::puts(
            "vantrelo-check [--jobs N] [--seeds 1,2,3,4,5] [--budget SECONDS] [--write-plans] [--table FILE.md] "
            "LAYOUT.json|FOLDER...");
        return 0;
      } else if (!a.empty() && a[0] == '-') {
        return bad("unknown option " + a);
      } else if (fs::is_directory(a)) {
        std::vector<fs::path> files;
        for (const auto& e : fs::directory_iterator(a))
          if (e.path().extension() == ".json") files.push_back(e.path());
        // A directory iterator gives no set order, so each folder is sorted by itself; the
        // arguments keep their order on the command line.
        std::sort(files.begin(), files.end());
        layouts.insert(layouts.end(), files.begin(), files.end());
      } else if (fs::exists(a)) {
        layouts.emplace_back(a);
      } else {
        return bad("there is no layout or folder " + a);
      }
    }
  } catch (const std::exception& e) {
    return bad(std::string("bad argument: ") + e.what());
  }
  if (layouts.empty()) return bad("no layouts given");

  const auto t0 = std::chrono::steady_clock::now();
  // Layouts are checked side by side, each with a share of the jobs: a layout's search has steps
  // with few trials (its quiet run, the proofs under other seeds), and the other layouts fill
  // the cores meanwhile. Each worker sends its reports back as JSON lines.
  const int jobs = settings.jobs > 0 ? settings.jobs : static_cast<int>(std::max(1L, sysconf(_SC_NPROCESSORS_ONLN)));
  // There is at least one layout and one job here, so workers is never 0 and the division below
  // holds. With 8 jobs and 3 layouts, 3 workers get 2 jobs each; with 4 jobs and 10 layouts, 4
  // workers get 1 each.
  const size_t workers = std::min(layouts.size(), static_cast<size_t>(jobs));
  settings.jobs = std::max(1, jobs / static_cast<int>(workers));
  std::vector<tools::LevelChecker::Report> reports(layouts.size());
  std::vector<std::pair<pid_t, int>> running;
  // Text still buffered at the fork would be copied into each child and could be printed again.
  std::fflush(nullptr);
  for (size_t w = 0; w < workers; ++w) {
    int fds[2];
    if (pipe(fds) != 0) return bad("cannot start a worker");
    pid_t pid = fork();
    if (pid < 0) return bad("cannot start a worker");
    if (pid == 0) {
      close(fds[0]);
      tools::LevelChecker checker(settings);
      // Workers stride through the list, so no layout is taken twice: with 7 layouts and 3
      // workers, worker 0 takes 0, 3 and 6.
      for (size_t i = w; i < layouts.size(); i += workers) {
        tools::LevelChecker::Report r = checker.check(layouts[i]);
        // A plan is stored whenever one wins, even if the layout is rejected for another reason. A
        // failed save becomes a rejection itself.
        if (writePlans && r.winnable) {
          app::LevelPlan plan{r.scene, r.plan};
          std::string error;
          if (!plan.save(app::LevelPlan::pathFor(layouts[i]), error)) r.rejections.push_back(error);
        }
        // The index in front tells the parent which layout the report belongs to, as workers
        // finish in mixed order. The newline ends the record, so the JSON itself must hold none.
        std::string line = std::to_string(i) + " " + tools::toJson(r) + "\n";
        // A write to a pipe may take only part of the line, so it goes on from where the last one
        // stopped.
        for (size_t at = 0; at < line.size();) {
          ssize_t n = write(fds[1], line.data() + at, line.size() - at);
          if (n <= 0) _exit(1);
          at += static_cast<size_t>(n);
        }
      }
      _exit(0);
    }
    // The parent must drop its write end, or read would never report the end of this pipe after
    // the worker exits. Doing it before the next fork also keeps later workers from inheriting it.
    close(fds[1]);
    running.emplace_back(pid, fds[0]);
  }
  // Reports are printed as they come, and kept in the order of the layouts.
  std::vector<std::string> pending(running.size());
  std::vector<bool> open(running.size(), true);
  size_t openCount = running.size();
  while (openCount > 0) {
    fd_set set;
    FD_ZERO(&set);
    int top = 0;
    for (size_t k = 0; k < running.size(); ++k)
      if (open[k]) {
        FD_SET(running[k].second, &set);
        top = std::max(top, running[k].second);
      }
    if (select(top + 1, &set, nullptr, nullptr, nullptr) < 0) break;
    for (size_t k = 0; k < running.size(); ++k) {
      if (!open[k] || !FD_ISSET(running[k].second, &set)) continue;
      char buf[4096];
      ssize_t n = read(running[k].second, buf, sizeof buf);
      if (n <= 0) {
        open[k] = false;
        --openCount;
        continue;
      }
      // A read can end in the middle of a line, so the rest waits here for the next one.
      pending[k].append(buf, static_cast<size_t>(n));
      for (size_t nl; (nl = pending[k].find('\n')) != std::string::npos; pending[k].erase(0, nl + 1)) {
        const std::string line = pending[k].substr(0, nl);
        const size_t space = line.find(' ');
        const size_t i = std::stoul(line.substr(0, space));
        if (i < reports.size()) reports[i] = tools::reportFromJson(line.substr(space + 1));
        std::printf("%s\n", tools::describe(reports[i]).c_str());
        std::fflush(stdout);
      }
    }
  }
  int rejected = 0;
  for (auto& [pid, fd] : running) {
    close(fd);
    int status = 0;
    waitpid(pid, &status, 0);
  }
  for (size_t i = 0; i < reports.size(); ++i) {
    // A report that never arrived still has the empty file name it was built with; it counts as
    // rejected, so a dead worker cannot pass for a proven layout.
    if (reports[i].file.empty()) {
      reports[i].file = layouts[i].string();
      reports[i].rejections.push_back("its check did not finish");
    }
    if (!reports[i].accepted()) ++rejected;
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  std::printf("%zu layouts, %d rejected, %.1f s\n", layouts.size(), rejected, seconds);
  if (!table.empty()) {
    std::ofstream out(table, std::ios::trunc);
    out << tools::worldTable(reports);
    if (!out) return bad("cannot write " + table);
  }
  return rejected ? 1 : 0;
}
