// Saving a file whole: a temporary file beside the target and a rename, the target's kind,
// permissions and links respected, nothing left behind.

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "io/atomic_save.h"

#ifndef _WIN32
#include <sys/stat.h>
#include <sys/types.h>
#endif

namespace orvanta {
namespace {

namespace fs = std::filesystem;

class SaveFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() /
              ("orvanta-save-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }
  static std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  static void Write(const fs::path& p, const std::string& text) {
    std::ofstream(p, std::ios::binary) << text;
  }
  int Files() const {
    int n = 0;
    for (const auto& entry : fs::directory_iterator(folder_)) {
      (void)entry;
      ++n;
    }
    return n;
  }
  fs::path folder_;
};

TEST_F(SaveFileTest, ReplacesAnExistingFileWhole) {
  const fs::path target = folder_ / "picture.svg";
  std::ofstream(target) << "old";
  EXPECT_EQ(SaveFileAtomically(target.string(), "new content"), "");
  EXPECT_EQ(Read(target), "new content");
  EXPECT_EQ(Files(), 1);
  // A new file, with a name beyond ASCII.
  const fs::path other = folder_ / fs::path(u8"Bericht \u00fcber C.svg");
  EXPECT_EQ(SaveFileAtomically(other, "x"), "");
  EXPECT_EQ(Read(other), "x");
  EXPECT_EQ(Files(), 2);
}

TEST_F(SaveFileTest, AFailedWriteLeavesTheOldFileAndNoTemporaryFile) {
  const fs::path target = folder_ / "picture.svg";
  std::ofstream(target) << "old picture";
  const std::string message = SaveFileAtomically(target.string(), "a longer new picture", 5);
  EXPECT_NE(message.find("Cannot write " + target.string()), std::string::npos);
  EXPECT_EQ(message.find('\n'), std::string::npos);
  EXPECT_EQ(Read(target), "old picture");
  EXPECT_EQ(Files(), 1);
}

TEST_F(SaveFileTest, AMissingFolderOrAFolderAsTargetIsNamed) {
  const fs::path missing = folder_ / "no such folder" / "picture.svg";
  const std::string message = SaveFileAtomically(missing.string(), "x");
  EXPECT_NE(message.find("cannot be written to"), std::string::npos) << message;
  EXPECT_FALSE(fs::exists(missing));
  EXPECT_NE(SaveFileAtomically(folder_.string(), "x").find("it is a folder"), std::string::npos);
}

// Names that name no file, and things that are not regular files, are refused before anything is
// written, in one line that names them; what stands there is left as it was.
TEST_F(SaveFileTest, RefusesWhatIsNotARegularFile) {
  struct Case {
    fs::path path;
    std::string reason;
  };
  std::vector<Case> cases = {{"", "it names no file"},
                             {folder_ / "sub" / "", "it names no file"},
                             {folder_, "it is a folder"}};
#ifndef _WIN32
  const fs::path fifo = folder_ / "pipe";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  cases.push_back({fifo, "it is a FIFO"});
  if (fs::is_character_file("/dev/null")) cases.push_back({"/dev/null", "it is a device"});
  // A link to a FIFO is what it points to.
  const fs::path link = folder_ / "link-to-pipe";
  fs::create_symlink(fifo, link);
  cases.push_back({link, "it is a FIFO"});
#endif
  for (const Case& c : cases) {
    const std::string shown = c.path.empty() ? "\"\"" : c.path.string();
    const std::string message = SaveFileAtomically(c.path, "x");
    EXPECT_EQ(message.rfind("Cannot write " + shown + ": ", 0), 0u) << message;
    EXPECT_NE(message.find(c.reason), std::string::npos) << message;
    EXPECT_EQ(message.find('\n'), std::string::npos);
    EXPECT_EQ(CheckSaveTarget(c.path), message);
  }
#ifndef _WIN32
  EXPECT_TRUE(fs::is_fifo(fs::symlink_status(fifo)));
  EXPECT_TRUE(fs::is_symlink(fs::symlink_status(link)));
  if (fs::exists("/dev/null")) {
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
  }
  EXPECT_EQ(Files(), 2);  // the FIFO and the link: nothing written beside them
#endif
}

// A file nobody may write is refused (even for a process that could write it, as root can).
TEST_F(SaveFileTest, RefusesAReadOnlyFile) {
  const fs::path target = folder_ / "kept.svg";
  Write(target, "kept");
  fs::permissions(target, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  const std::string message = SaveFileAtomically(target, "new");
  EXPECT_EQ(message, "Cannot write " + target.string() + ": the file is read-only.");
  EXPECT_EQ(Read(target), "kept");
  fs::permissions(target, fs::perms::owner_all);
}

#ifndef _WIN32
// The existing file's permissions come back as they were, whatever the umask gives a new file.
TEST_F(SaveFileTest, KeepsTheExistingPermissions) {
  for (const mode_t mode : {0600, 0640, 0664, 0755}) {
    const fs::path target = folder_ / ("mode-" + std::to_string(mode) + ".svg");
    Write(target, "old");
    ASSERT_EQ(::chmod(target.c_str(), mode), 0);
    EXPECT_EQ(SaveFileAtomically(target, "new"), "");
    struct stat info {};
    ASSERT_EQ(::stat(target.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, mode);
    EXPECT_EQ(Read(target), "new");
  }
}
#endif

// A symbolic link is followed: its target is replaced and the link stays a link.
TEST_F(SaveFileTest, FollowsASymbolicLinkAndKeepsIt) {
  fs::create_directories(folder_ / "real");
  const fs::path real = folder_ / "real" / "picture.svg";
  Write(real, "old");
  const fs::path link = folder_ / "picture.svg";
  std::error_code error;
  fs::create_symlink(fs::path("real") / "picture.svg", link, error);  // relative to its folder
  if (error) GTEST_SKIP() << "no symbolic links here: " << error.message();
  EXPECT_EQ(SaveFileAtomically(link, "new"), "");
  EXPECT_TRUE(fs::is_symlink(fs::symlink_status(link)));
  EXPECT_EQ(Read(real), "new");
  EXPECT_EQ(Files(), 2);
}

// A name at the file system's limit still gets a temporary name that fits beside it, also when
// the name is cut inside a character of several bytes.
TEST_F(SaveFileTest, ANameAtTheLengthLimitIsSaved) {
  std::u8string names[] = {std::u8string(251, u8'r') + u8".svg",
                           u8"\u00e9" + std::u8string(249, u8'r') + u8".svg"};
  for (const std::u8string& name : names) {
    const fs::path target = folder_ / fs::path(name);
    Write(target, "the old picture");
    if (!fs::exists(target)) GTEST_SKIP() << "this file system takes no names of 255 bytes";
    EXPECT_EQ(SaveFileAtomically(target, "the new picture"), "");
    EXPECT_EQ(Read(target), "the new picture");
  }
  EXPECT_EQ(Files(), 2);
}

TEST_F(SaveFileTest, TellsTheSameFileUnderAnotherName) {
  const fs::path a = folder_ / "group.json";
  Write(a, "{}");
  EXPECT_TRUE(IsSameFile(a, folder_ / "." / "group.json"));
  EXPECT_FALSE(IsSameFile(a, folder_ / "other.json"));  // does not exist
  Write(folder_ / "other.json", "{}");
  EXPECT_FALSE(IsSameFile(a, folder_ / "other.json"));
  std::error_code error;
  fs::create_hard_link(a, folder_ / "hard.json", error);
  if (!error) {
    EXPECT_TRUE(IsSameFile(a, folder_ / "hard.json"));
  }
}

#ifndef _WIN32
// Ended by a signal in the middle of the write: the old file stays and the temporary file is gone.
TEST_F(SaveFileTest, AKilledWriteLeavesNoTemporaryFile) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const fs::path target = folder_ / "picture.svg";
  Write(target, "old picture");
  EXPECT_EXIT(SaveFileAtomically(target, "a longer new picture", SaveFault{5, SIGTERM}),
              ::testing::KilledBySignal(SIGTERM), "");
  EXPECT_EQ(Read(target), "old picture");
  EXPECT_EQ(Files(), 1);
}
#endif

}  // namespace
}  // namespace orvanta
