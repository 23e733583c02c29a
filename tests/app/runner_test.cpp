// The vantrelo executable as a player, a script or CI runs it.
#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

extern char** environ;

namespace fs = std::filesystem;

namespace {

struct Result {
  int code = -1;
  std::string err;
};

// Runs the game binary without a shell, with stderr captured.
Result runGame(const std::vector<std::string>& args) {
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
  int rc = posix_spawn(&pid, all[0].c_str(), &fa, nullptr, argv.data(), environ);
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

std::string slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

struct Runner : ::testing::Test {
  fs::path dir;
  void SetUp() override {
    dir = fs::temp_directory_path() /
          ("vantrelo-runner-" + std::to_string(getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  std::string p(const char* name) { return (dir / name).string(); }
  void write(const char* name, const std::string& text) { std::ofstream(dir / name) << text; }
};

TEST_F(Runner, HeadlessRunWritesATraceAndAScreenshot) {
  Result r = runGame({"--headless", "--frames", "120", "--trace", p("t.jsonl"), "--screenshot", p("s.png"),
                      "--data-dir", p("data")});
  ASSERT_EQ(r.code, 0) << r.err;
  std::istringstream lines(slurp(dir / "t.jsonl"));
  std::string line;
  std::vector<nlohmann::json> events;
  while (std::getline(lines, line)) events.push_back(nlohmann::json::parse(line));
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.front()["ev"], "scene");
  bool sawActive = false;
  for (auto& e : events) {
    ASSERT_TRUE(e.contains("frame") && e.contains("t") && e.contains("ev")) << e.dump();
    sawActive = sawActive || e["ev"] == "active";
  }
  EXPECT_TRUE(sawActive);
  EXPECT_EQ(events.back()["ev"], "end");
  EXPECT_EQ(events.back()["frame"], 120);
  EXPECT_TRUE(events.back().contains("prefs"));
  EXPECT_TRUE(events.back().contains("global"));
  std::string png = slurp(dir / "s.png");
  ASSERT_GT(png.size(), 1000u);
  EXPECT_EQ(png.substr(1, 3), "PNG");
}

TEST_F(Runner, TwoHeadlessRunsGiveByteIdenticalTraces) {
  write("in.jsonl", "{\"frame\":30,\"pointer\":\"down\",\"screen\":[640,360]}\n{\"frame\":40,\"pointer\":\"up\"}\n");
  for (const char* t : {"a.jsonl", "b.jsonl"}) {
    Result r = runGame({"--headless", "--frames", "240", "--seed", "7", "--input", p("in.jsonl"), "--trace", p(t),
                        "--data-dir", p(t == std::string("a.jsonl") ? "da" : "db")});
    ASSERT_EQ(r.code, 0) << r.err;
  }
  std::string a = slurp(dir / "a.jsonl"), b = slurp(dir / "b.jsonl");
  EXPECT_FALSE(a.empty());
  EXPECT_EQ(a, b);
}

struct ExitCase {
  std::vector<std::string> args;
  int code;
  const char* says;
};
void PrintTo(const ExitCase& c, std::ostream* os) {
  for (auto& a : c.args) *os << a << ' ';
}
struct ExitCodes : Runner, ::testing::WithParamInterface<ExitCase> {};

TEST_P(ExitCodes, SayWhatWentWrong) {
  write("bad.jsonl", "{\"frame\":1,\"pointer\":\"up\"}\n{\"frame\":2,\"pointer\":\"down\"}\n");
  write("click.jsonl", "{\"frame\":3,\"click\":\"noSuchButton\"}\n");
  std::vector<std::string> args;
  for (auto a : GetParam().args) {
    if (a.rfind("@", 0) == 0) a = p(a.c_str() + 1);
    args.push_back(a);
  }
  Result r = runGame(args);
  EXPECT_EQ(r.code, GetParam().code) << r.err;
  EXPECT_NE(r.err.find(GetParam().says), std::string::npos) << r.err;
}

INSTANTIATE_TEST_SUITE_P(
    App, ExitCodes,
    ::testing::Values(ExitCase{{"--help"}, 0, ""}, ExitCase{{"--frames", "x"}, 2, "--frames"},
                      ExitCase{{"--headless", "--scene", "NoSuchScene", "--data-dir", "@d"}, 2, "NoSuchScene"},
                      ExitCase{{"--headless", "--input", "@bad.jsonl", "--data-dir", "@d"}, 2, "bad.jsonl:2:"},
                      ExitCase{{"--headless", "--input", "@missing.jsonl", "--data-dir", "@d"}, 2, "missing.jsonl"},
                      ExitCase{{"--headless", "--input", "@click.jsonl", "--data-dir", "@d"}, 1, "click.jsonl:1:"}));

}  // namespace
