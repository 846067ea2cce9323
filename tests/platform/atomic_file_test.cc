/*
 * Tests atomic_file's write and bounded read, and TempFolder. A write must replace the whole
 * content and leave only the target file behind. Writing into a missing folder must fail while
 * creating the temporary file. A read takes a byte limit and fails with a message naming that
 * limit. A temporary folder is named from its prefix and removed with its contents.
 */
#include "platform/storage/atomic_file.h"

#include <gtest/gtest.h>

#include "platform/storage/temp_folder.h"

namespace orvo {
namespace {

TEST(AtomicFile, ReplacesWholeAndLeavesNoTemporaryBehind) {
  auto folder = *storage::TempFolder::create("orvo-atomic-test-");
  const auto path = folder.path() / "file.json";
  ASSERT_TRUE(atomic_file::write(path, std::string_view("a much longer first version")).has_value());
  // The shorter second write must leave no tail of the first.
  ASSERT_TRUE(atomic_file::write(path, std::string_view("short")).has_value());
  EXPECT_EQ(atomic_file::read(path, 64), "short");
  // One entry in the folder means no temporary file was left behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
}

TEST(AtomicFile, FailsCleanlyInAFolderThatDoesNotExist) {
  auto folder = *storage::TempFolder::create("orvo-atomic-test-");
  // The parent folder is missing, so creating the temporary file fails before anything is written.
  const auto result = atomic_file::write(folder.path() / "missing" / "file", std::string_view("x"));
  ASSERT_FALSE(result.has_value());
  EXPECT_NE(result.error().find("could not create a temporary file"), std::string::npos);
  EXPECT_FALSE(atomic_file::read(folder.path() / "none", 64).has_value());
}

TEST(AtomicFile, ReadsUpToTheLimitAndNamesTheLimitBeyondIt) {
  auto folder = *storage::TempFolder::create("orvo-atomic-test-");
  const auto path = folder.path() / "file";
  ASSERT_TRUE(atomic_file::write(path, std::string(1025, 'x')).has_value());
  // The limit is inclusive: 1025 bytes read with a limit of 1025.
  EXPECT_EQ(atomic_file::read(path, 1025).value().size(), 1025u);
  EXPECT_EQ(atomic_file::read(path, 1024),
            std::unexpected("could not read " + path.string() + ": it is larger than 1 KB"));
}

TEST(TempFolder, HasThePrefixAndSixCharactersAndGoesAway) {
  std::filesystem::path path;
  {
    auto folder = storage::TempFolder::create("orvo-mail-sample-");
    ASSERT_TRUE(folder.has_value());
    path = folder->path();
    const std::string name = path.filename().string();
    EXPECT_TRUE(name.starts_with("orvo-mail-sample-"));
    // The name is the prefix plus six more characters.
    EXPECT_EQ(name.size(), std::string_view("orvo-mail-sample-").size() + 6);
    // value() throws if the write failed, which would fail the test.
    atomic_file::write(path / "inside", std::string_view("x")).value();
    EXPECT_TRUE(std::filesystem::is_directory(path));
  }
  // The folder is gone along with the file it held once TempFolder is destroyed.
  EXPECT_FALSE(std::filesystem::exists(path));
}

}  // namespace
}  // namespace orvo
