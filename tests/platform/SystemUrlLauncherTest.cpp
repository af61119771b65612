#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "backends/os/SystemUrlLauncher.h"
#include "platform/core/Application.h"

namespace enginetest {
namespace {

// The system opener runs on its own: OpenUrl returns while it still works, and it is reaped later.
TEST(SystemUrlLauncherTest, TheOpenerIsNotWaitedFor) {
  const std::string dir = ::testing::TempDir() + "opener-" + std::to_string(::getpid());
  std::filesystem::create_directories(dir);
  const std::string opener = dir + "/opener.sh";
  // Waits (at most 20 s) until the test lets it go, then says it saw the address.
  std::ofstream(opener) << "#!/bin/sh\nfor i in $(seq 400); do [ -e '" << dir << "/go' ] && break; sleep 0.05; done\n"
                        << "echo \"$1\" > '" << dir << "/seen'\n";
  std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
  backends::SystemUrlLauncher system(opener);
  engine::Application application;
  application.SetUrlLauncher(&system);
  ASSERT_TRUE(application.OpenUrl("https://example.com/a"));
  EXPECT_FALSE(std::filesystem::exists(dir + "/seen")) << "OpenURL waited for the opener to finish";
  std::ofstream(dir + "/go").put('1');
  for (int i = 0; i < 400 && !std::filesystem::exists(dir + "/seen"); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  std::ifstream seen(dir + "/seen");
  std::string line;
  std::getline(seen, line);
  EXPECT_EQ(line, "https://example.com/a");
  EXPECT_FALSE(backends::SystemUrlLauncher("/nonexistent/opener").Launch("https://example.com"));
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace enginetest
