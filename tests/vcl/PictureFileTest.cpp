// Picture files that are no regular files: each is refused with "Cannot open file %s" at once.

#include "support/ThrowsWithText.h"
#include "vcl/core/Exceptions.h"
#include "vcl/graphics/Graphic.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using ombrix::testing::ThrowsWithText;

namespace {

namespace fs = std::filesystem;

// Should a read of the FIFO block, this opens its other end after a while, so that the read
// returns and the test fails instead of hanging.
class TFifoUnblocker {
public:
    explicit TFifoUnblocker(std::string path)
        : FThread([this, path = std::move(path)] {
              std::unique_lock lock(FMutex);
              if (FDone.wait_for(lock, std::chrono::seconds(5), [this] { return FStop; })) return;
              const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK);
              if (fd >= 0) ::close(fd);
          }) {}
    ~TFifoUnblocker() {
        {
            std::lock_guard lock(FMutex);
            FStop = true;
        }
        FDone.notify_one();
        FThread.join();
    }

private:
    std::mutex FMutex;
    std::condition_variable FDone;
    bool FStop = false;
    std::thread FThread;
};

void ExpectCannotOpen(const std::string& path) {
    SCOPED_TRACE(path);
    EXPECT_TRUE(ThrowsWithText<vcl::EFOpenError>([&] { vcl::ReadFileBytes(path); },
                                                 "Cannot open file " + path));
}

TEST(PictureFile, WhatIsNoRegularFileIsRefused) {
    const fs::path dir =
        fs::temp_directory_path() / ("ombrix-picture-file-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "folder.bmp");
    const std::string fifo = (dir / "fifo.bmp").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    {
        TFifoUnblocker guard(fifo);
        ExpectCannotOpen(fifo);
    }
    ExpectCannotOpen((dir / "folder.bmp").string());
    ExpectCannotOpen((dir / "missing.bmp").string());
    if (fs::exists("/dev/zero")) ExpectCannotOpen("/dev/zero"); // would read without end
    fs::remove_all(dir);
}

} // namespace
