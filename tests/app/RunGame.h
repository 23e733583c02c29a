#pragma once
// Runs the vantrelo binary as a child process, without a shell.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace fs = std::filesystem;


struct Result {
  int code = -1;
  std::string err;
};

// A change to the child's environment: set `name` to `value`, or remove it when `unset`.
struct EnvChange {
  std::string name;
  std::string value;
  bool unset = false;
};

// Runs the game binary without a shell, with stderr captured, in this process's environment
// changed as given.
inline Result runGame(const std::vector<std::string>& args, const std::vector<EnvChange>& env = {}) {
  std::vector<std::string> vars;
  for (char** e = environ; *e; ++e) {
    std::string v(*e);
    bool changed = false;
    for (const EnvChange& c : env) changed = changed || v.rfind(c.name + "=", 0) == 0;
    if (!changed) vars.push_back(v);
  }
  for (const EnvChange& c : env)
    if (!c.unset) vars.push_back(c.name + "=" + c.value);
  std::vector<char*> envp;
  for (auto& v : vars) envp.push_back(v.data());
  envp.push_back(nullptr);

  std::vector<std::string> all{VANTRELO_BINARY};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  int pipeFd[2];
  if (pipe(pipeFd) != 0) return {};
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_adddup2(&fa, pipeFd[1], 2);
  posix_spawn_file_actions_addclose(&fa, pipeFd[0]);
  pid_t pid = 0;
  int rc = posix_spawn(&pid, all[0].c_str(), &fa, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&fa);
  close(pipeFd[1]);
  Result r;
  if (rc != 0) {
    close(pipeFd[0]);
    return r;
  }
  char buf[4096];
  ssize_t n;
  while ((n = read(pipeFd[0], buf, sizeof buf)) > 0) r.err.append(buf, static_cast<size_t>(n));
  close(pipeFd[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return r;
}

inline std::string slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// A test's own empty folder for the files a run reads and writes, removed afterwards. Named after
// the process and the test, so tests running side by side never share one.
struct RunFolder : ::testing::Test {
  fs::path dir;
  void SetUp() override {
    dir = fs::temp_directory_path() / ("vantrelo-" + std::to_string(getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  std::string p(const char* name) { return (dir / name).string(); }
  void write(const char* name, const std::string& text) { std::ofstream(dir / name) << text; }
};
