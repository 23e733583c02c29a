/*
 * Google Test fixture that gives each test its own engine context and drives it by hand. SetUp
 * clears process-wide state, then captures the trace and turns off log echo, so tests assert on
 * recorded lines. Time moves only when a test asks for frames. The context is a member, so it
 * exists before SetUp and outlives TearDown, including the second reset there.
 */
#pragma once
// A fresh process for every test: the persistent holders and Global start from scratch, and
// temporary files go to a folder of their own.
#include <gtest/gtest.h>

#include <atomic>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "audio/AudioManager.h"
#include "core/Global.h"
#include "core/ProcessState.h"
#include "platform/engine/Context.h"
#include "progress/MyGameManager.h"

class ServicesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    resetProcessState();
    ctx.trace().capture(true);
    ctx.log().setEcho(false);
  }
  void TearDown() override {
    if (!tmp_.empty()) std::filesystem::remove_all(tmp_);
    resetProcessState();
  }

  void frames(int n = 1) {
    for (int i = 0; i < n; ++i) ctx.runFrame(1.0f / 60);
  }

  // A fresh, empty folder for this test.
  const std::filesystem::path& tempDir() {
    if (tmp_.empty()) {
      static std::atomic<int> serial{0};
      const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
      std::string name = info ? info->name() : "test";
      for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      // The process id keeps parallel test runs apart and the serial keeps folders within one
      // process apart; the cleaned test name only helps a reader.
      tmp_ = std::filesystem::temp_directory_path() /
             ("vantrelo-services-" + std::to_string(::getpid()) + "-" + std::to_string(serial++) + "-" + name);
      std::filesystem::remove_all(tmp_);
      std::filesystem::create_directories(tmp_);
    }
    return tmp_;
  }

  static void writeFile(const std::filesystem::path& p, const std::string& text) {
    std::ofstream(p, std::ios::binary) << text;
  }

  static std::vector<nlohmann::json> readJsonLines(const std::filesystem::path& p) {
    std::vector<nlohmann::json> out;
    std::ifstream in(p);
    // A blank or malformed line makes parse throw, which fails the calling test.
    for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
    return out;
  }

  engine::Context ctx;

 private:
  std::filesystem::path tmp_;
};
